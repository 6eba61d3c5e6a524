// From commiseration at the bottom to triumph at the top. Apart from the two lines of the local
// radio's commentators, every speaker is one of the club's own people.
#include "scenes/result_comments.h"

// Each row is one comment, the commiseration at index 0 and the triumph at index 20, so a
// percentage maps to its row by integer division by five: 63 per cent gives row 12, the chairman's
// line, and only 100 per cent reaches row 20. Adjacent string literals join into a single entry,
// so a quotation split over two source lines still fills one row. The 256-byte rows let the
// compiler accept up to 255 characters. RESULT_COMMENT_MAX_LENGTH's limit of 207 is checked by no
// code here, so a new or longer quotation must be measured by hand.
const char ResultComments[RESULT_COMMENT_SLOTS][RESULT_COMMENT_SIZE] = {
    "Okay, let's start at the beginning. Football is a game of two halves...",
    "Sick as a parrot?",
    "\"We were unlucky. Every time the ball came near us, the other lot had it.\" - Bill Fennimore",
    "\"I told the lads at half-time to keep it tight at the back. Next week I'll tell them where "
    "the back is.\" - Frank Skeldon",
    "\"Don't worry, son. Harold Quarmby missed a few too. Mind you, he scored 207 as well.\" - "
    "Harry Fallowfield",
    "\"We'll take the positives. There were some. I'll find them on the bus home.\" - Stan Wragsby",
    "\"Every penalty I ever saved, somebody had kicked straight at me. I never told the manager "
    "that.\" - Ronnie Aldred",
    "\"Mid-table is no disgrace. It's where most of us live.\" - Ken Pinnegar",
    "\"A game of inches, they say. Today most of the inches went home with the visitors.\" - "
    "Alan Threlkeld",
    "\"Nearly halfway there, lads. Mind you, it's the other half that's the tricky one.\" - "
    "Tony Haddrell",
    "\"Fifty-fifty. Like most of my tackles, and all of my team talks.\" - Keith Ormerod",
    "\"Not bad at all. Put that on a team sheet and we'll talk about a contract.\" - Len Tidmarsh",
    "\"Speaking as chairman: good enough for a new roof on the Main Stand. Not quite good enough for "
    "the gutters.\" - Geoffrey Bellhouse",
    "\"That's play-off form, that is. I should know, I've been through them.\" - Roy Tolliday",
    "\"Promotion form! Tell the chairman to start counting the gate money.\" - Phil Cardale",
    "\"I'd have picked you for my championship side, and I was a choosy man.\" - Walter Ingledew",
    "\"With you in the side we'd have beaten Holmford first time, never mind the replay.\" "
    "- Eddie Marchbank",
    "\"I only ever scored from inside the box. You've scored from everywhere.\" - Harold Quarmby",
    "\"Now that is a performance. Go and take a bow in front of the Arches.\" - Mark Eddowes",
    "\"Nearly perfect. I was nearly perfect once, and then I saw the video.\" - Martin Sheldrake",
    "\"Every kick a goal. I have run out of words, and on the radio that is a sacking offence.\" - "
    "Norman Wadsley",
};

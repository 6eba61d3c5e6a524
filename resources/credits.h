/* The makers' lines at the foot of the configuration dialog and the body of its credits box,
   which names the version. Included by the resource script as well as by C++, so: plain string
   literals only (the resource script uses the single-literal lines alone). */
#ifndef KELVARROW_CREDITS_H
#define KELVARROW_CREDITS_H

#include "kelvarrow_version.h"

#define CREDIT_LINE_1 "Made for Kelvarrow FC by the\nSupporters' Club volunteers"
#define CREDIT_LINE_2 "Up the Varrow!\nKellside, Kelvarrow, 1998"
#define CREDIT_LINE_3 "The Varrow Shop and mail order:\nKelvarrow 01632 960418"

#define CREDITS_TEXT "KELVR Screen Saver " KELVARROW_VERSION ", 1998/99 edition.\n\nMade by the volunteer computer team of the Kelvarrow FC Supporters' Club: Susan Ashworth (programming), Derek Noone (pictures and animation), Trevor Bagshaw (history, records and quiz) and Pauline Grice (testing, and the tea).\n\nThe history pages and the quiz questions were compiled from the club's archive and programme collection at Kellside, the Supporters' Club's own scrapbooks and the club history Over the Bridge. Our thanks to the club for the use of its records, and to every supporter who lent us a programme and never asked for it back.\n\nUp the Varrow!"

#endif

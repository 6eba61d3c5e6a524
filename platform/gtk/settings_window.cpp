// kelvarrow-settings: the saver's settings in a small GTK 3 window, for desktops whose screen
// saver preferences have no options of their own (MATE, Xfce). The same choices as the Windows
// dialog (stretch, the number of balls, the squad and history tours) and the tour of every scene,
// read from and written to the same settings file through the same settings store. OK stores them
// and ends with 1, Cancel (or Esc, or closing the window) leaves the file as it was and ends with
// 0; without a display it says so in one line and ends with 255. A program of its own, so the
// saver never loads GTK.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/saver_state.h"
#include "platform/soft/soft.h"
#include "resources/credits.h"
#include "settings/number_words.h"
#include "settings/settings_store.h"

namespace {

constexpr int EXIT_CANCEL = 0;
constexpr int EXIT_OK = 1;
constexpr int EXIT_NO_DISPLAY = 255;

struct Controls {
    GtkWidget* window = nullptr;
    GtkWidget* stretch = nullptr;
    GtkWidget* balls = nullptr;
    GtkWidget* ballsWord = nullptr;
    GtkWidget* squad = nullptr;
    GtkWidget* history = nullptr;
    GtkWidget* tour[3] = {};  // by TOUR_NEVER, TOUR_ALWAYS, TOUR_AUTOMATIC
    int result = EXIT_CANCEL;
};

void ShowBallsWord(GtkRange* range, gpointer data) {
    auto* controls = static_cast<Controls*>(data);
    gtk_label_set_text(GTK_LABEL(controls->ballsWord), NumberWord(static_cast<intptr_t>(gtk_range_get_value(range))));
}

bool Checked(GtkWidget* button) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)) != 0; }

void Message(GtkWidget* owner, GtkMessageType type, const char* title, const std::string& text) {
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(owner), GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s",
                                            text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), title);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

// OK: every choice into the settings and the file; a file that cannot be written is named and
// left as it was, and the window stays for another try or Cancel.
void Store(GtkButton*, gpointer data) {
    auto* controls = static_cast<Controls*>(data);
    Settings& options = SaverState.Options;  // Sound stays as it was read
    options.Stretch = Checked(controls->stretch) ? 1 : 0;
    options.Balls = static_cast<uint32_t>(gtk_range_get_value(GTK_RANGE(controls->balls)));
    options.IncSquad = Checked(controls->squad) ? 1 : 0;
    options.IncHistory = Checked(controls->history) ? 1 : 0;
    for (uint32_t tour : {TOUR_NEVER, TOUR_ALWAYS, TOUR_AUTOMATIC}) {
        if (Checked(controls->tour[tour])) options.Tour = tour;
    }
    if (!WriteSettings() || !WriteTour()) {
        const std::string text = "The settings could not be saved: " + SoftProfilePath(SETTINGS_FILE) +
                                 " is read-only or cannot be written. It was left as it was.";
        std::fprintf(stderr, "kelvarrow-settings: %s\n", text.c_str());
        Message(controls->window, GTK_MESSAGE_ERROR, "Kelvarrow Screen Saver Settings", text);
        return;
    }
    controls->result = EXIT_OK;
    gtk_widget_destroy(controls->window);
}

void Cancel(GtkButton*, gpointer data) { gtk_widget_destroy(static_cast<Controls*>(data)->window); }

void Credits(GtkButton*, gpointer data) {
    Message(static_cast<Controls*>(data)->window, GTK_MESSAGE_INFO, "Credits for KELVR Screen Saver", CREDITS_TEXT);
}

gboolean KeyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    Cancel(nullptr, data);
    return TRUE;
}

GtkWidget* Framed(const char* title, GtkWidget* inside) {
    GtkWidget* frame = gtk_frame_new(title);
    gtk_container_set_border_width(GTK_CONTAINER(inside), 6);
    gtk_container_add(GTK_CONTAINER(frame), inside);
    return frame;
}

void Build(Controls* c) {
    const Settings& options = SaverState.Options;
    c->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(c->window), "KELVR Screen Saver");
    gtk_window_set_icon_name(GTK_WINDOW(c->window), "kelvarrow-saver");
    gtk_window_set_resizable(GTK_WINDOW(c->window), FALSE);
    gtk_container_set_border_width(GTK_CONTAINER(c->window), 10);
    g_signal_connect(c->window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    g_signal_connect(c->window, "key-press-event", G_CALLBACK(KeyPressed), c);

    GtkWidget* columns = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    GtkWidget* choices = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_add(GTK_CONTAINER(c->window), columns);
    gtk_box_pack_start(GTK_BOX(columns), choices, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(columns), buttons, FALSE, FALSE, 0);

    // The daemons this window serves fill the screen when the file says nothing of stretching:
    // shown so, OK keeps the picture the user has.
    c->stretch = gtk_check_button_new_with_mnemonic("_Stretch to fullscreen");
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->stretch), options.Stretch != 0 || !options.StretchGiven);
    gtk_box_pack_start(GTK_BOX(choices), c->stretch, FALSE, FALSE, 0);

    // The slider holds the stored number within its range, as the Windows dialog's does.
    GtkWidget* ballsRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    c->balls = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, BALLS_LIMIT, 1);
    gtk_scale_set_draw_value(GTK_SCALE(c->balls), FALSE);
    gtk_widget_set_size_request(c->balls, 160, -1);
    gtk_range_set_value(GTK_RANGE(c->balls), options.Balls > BALLS_LIMIT ? BALLS_LIMIT : options.Balls);
    c->ballsWord = gtk_label_new(NumberWord(static_cast<intptr_t>(gtk_range_get_value(GTK_RANGE(c->balls)))));
    gtk_label_set_width_chars(GTK_LABEL(c->ballsWord), 6);
    g_signal_connect(c->balls, "value-changed", G_CALLBACK(ShowBallsWord), c);
    GtkWidget* ballsLabel = gtk_label_new_with_mnemonic("_Balls:");
    gtk_label_set_mnemonic_widget(GTK_LABEL(ballsLabel), c->balls);
    gtk_box_pack_start(GTK_BOX(ballsRow), ballsLabel, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(ballsRow), c->balls, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(ballsRow), c->ballsWord, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(choices), Framed("Number of Balls in Screen Saver Mode", ballsRow), FALSE, FALSE, 0);

    GtkWidget* sections = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    c->squad = gtk_check_button_new_with_mnemonic("S_quad");
    c->history = gtk_check_button_new_with_mnemonic("_History");
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->squad), options.IncSquad != 0);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->history), options.IncHistory != 0);
    gtk_box_pack_start(GTK_BOX(sections), c->squad, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(sections), c->history, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(choices), Framed("Sections to Include in Screen Saver", sections), FALSE, FALSE, 0);

    // A stored value other than 0 or 1 is the automatic choice, as the saver reads it.
    GtkWidget* tours = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    c->tour[TOUR_AUTOMATIC] = gtk_radio_button_new_with_mnemonic(nullptr, "Only in a screen-saver _daemon's window");
    c->tour[TOUR_ALWAYS] = gtk_radio_button_new_with_mnemonic_from_widget(GTK_RADIO_BUTTON(c->tour[TOUR_AUTOMATIC]),
                                                                          "_Always");
    c->tour[TOUR_NEVER] = gtk_radio_button_new_with_mnemonic_from_widget(GTK_RADIO_BUTTON(c->tour[TOUR_AUTOMATIC]),
                                                                         "_Never");
    const uint32_t tour = options.Tour == TOUR_NEVER || options.Tour == TOUR_ALWAYS ? options.Tour : TOUR_AUTOMATIC;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->tour[tour]), TRUE);
    for (uint32_t t : {TOUR_AUTOMATIC, TOUR_ALWAYS, TOUR_NEVER}) gtk_box_pack_start(GTK_BOX(tours), c->tour[t], FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(choices), Framed("Tour Every Scene by Itself", tours), FALSE, FALSE, 0);

    GtkWidget* ok = gtk_button_new_with_mnemonic("_OK");
    GtkWidget* cancel = gtk_button_new_with_mnemonic("_Cancel");
    GtkWidget* credits = gtk_button_new_with_mnemonic("C_redits ..");
    g_signal_connect(ok, "clicked", G_CALLBACK(Store), c);
    g_signal_connect(cancel, "clicked", G_CALLBACK(Cancel), c);
    g_signal_connect(credits, "clicked", G_CALLBACK(Credits), c);
    for (GtkWidget* button : {ok, cancel, credits}) gtk_box_pack_start(GTK_BOX(buttons), button, FALSE, FALSE, 0);
    gtk_widget_set_can_default(ok, TRUE);
    gtk_window_set_default(GTK_WINDOW(c->window), ok);
    gtk_widget_grab_default(ok);

    gtk_widget_show_all(c->window);
}

}  // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) {
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, "kelvarrow-settings: cannot open the display %s\n",
                     x && *x ? x : wayland && *wayland ? wayland : "(neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return EXIT_NO_DISPLAY;
    }
    ReadSettings();
    Controls controls;
    Build(&controls);
    gtk_main();
    return controls.result;
}

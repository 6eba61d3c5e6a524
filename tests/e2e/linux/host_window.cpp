// A stand-in for a screen-saver daemon's preview area: makes an X window of the given size,
// prints its id (0x...) and then obeys lines on standard input: "size W H" resizes it, "destroy"
// destroys it. It ends at the end of its input.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const unsigned width = static_cast<unsigned>(std::atoi(argv[1]));
    const unsigned height = static_cast<unsigned>(std::atoi(argv[2]));
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0,
                                              BlackPixel(display, 0), BlackPixel(display, 0));
    XStoreName(display, window, "Preview host");
    // A preview area takes clicks itself, as the settings program's does.
    XSelectInput(display, window, ButtonPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "size") {
            unsigned w = 0, h = 0;
            words >> w >> h;
            XResizeWindow(display, window, w, h);
        } else if (command == "destroy") {
            XDestroyWindow(display, window);
        }
        XSync(display, False);
    }
    XCloseDisplay(display);
    return 0;
}

/* The configuration dialog: template 2003 and its controls. Included by the resource script as
   well as by C++, so: plain defines only. */
#ifndef KELVARROW_CONFIG_DIALOG_H
#define KELVARROW_CONFIG_DIALOG_H

#define CONFIG_OK 1
#define CONFIG_CANCEL 2
#define CONFIG_CREDITS 3
#define CONFIG_STRETCH 1000
#define CONFIG_BALLS_SLIDER 1011
#define CONFIG_BALLS_LABEL 1012
#define CONFIG_SQUAD 1013
#define CONFIG_HISTORY 1014

#define CREDITS_CAPTION "Credits for KELVR Screen Saver"

#endif

// The snapshot mode of kelvarrow-saver: the saver on the memory driver, its window written as PNG.
#pragma once

// argv[1] is "--snapshot"; returns the program's exit status.
int SnapshotMain(int argc, char** argv);

// The numbers of a dialog's initialisation data, as #defines alone, so that
// a resource script that writes the data includes the very numbers that
// frame/DialogInit.h reads it by.
#ifndef QUENTHRA_FRAME_DIALOGINITFORMAT_H
#define QUENTHRA_FRAME_DIALOGINITFORMAT_H

// The resource type; the data of a dialog has the dialog's number.
#define RT_DIALOG_INIT 240
// An entry's message: add its string to the combo box's list.
#define DIALOG_INIT_ADDSTRING 0x0403

#endif

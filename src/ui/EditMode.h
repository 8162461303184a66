#pragma once

class QWidget;

// Browse and edit mode of a data-entry window, by the names of its controls.
// There is no mode variable: ToggleEditMode inverts the enabled flag of every
// listed control the window has, so two calls restore every flag. It also
// hands the Esc key between cmdExit (browse) and cmdCancel (edit) and puts
// the focus in TxT_0 when that can take it.
void ToggleEditMode(QWidget *form);

// Empties the window's input controls (TxT, Combox, CheBox, the pickers...)
// and sets its date fields to Today. Moves no focus and changes no enabled
// flag.
void ClearForm(QWidget *form);

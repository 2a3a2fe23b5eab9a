// The play commands and the pointer handlers, still to be filled in.
#include "app/Qor2.h"

void TForm1::FormCreate(TObject* Sender) { DATALOAD1Click(Sender); }
void TForm1::DATALOAD1Click(TObject*) {}
void TForm1::Exit1Click(TObject*) { Close(); }
void TForm1::Help2Click(TObject*) {}
void TForm1::giveup1Click(TObject*) {}
void TForm1::N2Click(TObject*) {}
void TForm1::Col0Click(TObject*) {}
void TForm1::Col1Click(TObject*) {}
void TForm1::Col2Click(TObject*) {}
void TForm1::Col3Click(TObject*) {}
void TForm1::Panel4Click(TObject*) {}
void TForm1::Panel5Click(TObject*) {}
void TForm1::Panel6Click(TObject*) {}
void TForm1::Panel7Click(TObject*) {}
void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Image1MouseMove(TObject*, TShiftState, int, int) {}
void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Image2MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Image3MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

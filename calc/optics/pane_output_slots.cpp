// The output operations of the pane kinds (angular message boxes, reports, tables and graphs). Their
// bodies are written with the outputs; until then they show and write nothing.

#include "optics/pane_multi.h"
#include "optics/pane_single.h"

void PaneSingle::ShowAngular(int, int) {}
void PaneSingle::CreateGraph(int, int) {}
void PaneSingle::CreateReport(int) {}
void PaneSingle::CreateTable(int, int) {}

void PaneMulti::ShowAngular(int, int) {}
void PaneMulti::CreateGraph(int, int) {}
void PaneMulti::CreateReport(int) {}
void PaneMulti::CreateTable(int, int) {}
void PaneMulti::ShowAngularSides(int, int) {}

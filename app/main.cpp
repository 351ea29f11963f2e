#include "app/document_module.h"
#include "app/startup.h"

int main(int argc, char** argv) { return RunTarifex(argc, argv, ProgramDocumentWindows); }

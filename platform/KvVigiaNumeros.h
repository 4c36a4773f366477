#pragma once
// The watch a test run keeps over the readers of numbers from text
// (TextoParaDecimal, TextoParaInteiro): a routine that hands them a number
// written in another form than the program's ("0.5", "12.34", where the "."
// cannot mark thousands) is named by the test that meets it, since that
// reader would take the "." for a thousands mark or drop it. The program
// installs none; the readers then only pay for a load.
#include <QString>

namespace kv {

// Called with the reader's name and the text it was given.
using VigiaNumeros = void (*)(const char* Leitor, const QString& Texto);

// The watch installed, null in the program.
VigiaNumeros VigiaNumerosInstalada();

namespace teste {
// Installs the watch (null removes it).
void defineVigiaNumeros(VigiaNumeros Vigia);
}  // namespace teste

}  // namespace kv

#pragma once
// The documents a reference text points to (a sale number such as VN-000123, a
// service order OS-, a production order OP-, a quotation OR-, or a tagged
// reference such as FIN=[15] or PRJ=[8]), as the entries of the linked-document
// menu: one per module where the document opens.
#include <QString>
#include <vector>

class TZConnection;

struct EntradaDocumentoVinculado {
  QString Legenda;  // the document kind shown ("Movimento", "Financeiro" ...)
  QString Modulo;   // the module whose picture the entry shows
  int Imagem = 0;   // picture index: the module's index plus 1; 20 for a project
  QString Tipo;     // the kind handed to the document opener (the caption, or the union's table)
  QString Recno;    // the record the entry opens
};

// The record number a reference names: the digits after its first "[" (at most
// 20 characters), else the row of the production order, service order or sale
// whose number is the text (cut before "-F"), by company when one is given.
QString RegistroReferencia(TZConnection* Rede, const QString& Referencia, const QString& Empresa);

// The entries of the menu, in order; empty when nothing is found. Every lookup
// passes its values as bound parameters.
std::vector<EntradaDocumentoVinculado> DocumentosVinculados(TZConnection* Rede, const QString& Referencia,
                                                            const QString& Empresa);

// The notice when nothing is found.
QString MensagemSemDocumentoVinculado(const QString& Login, const QString& Referencia);

// The picture file of an entry's module, relative to the program folder: the area
// logos the program writes at start ("\bmp\estoque.bmp" for ESTOQUE), the project
// picture for a project, the general logo for any other module.
QString FiguraDoModuloVinculado(const EntradaDocumentoVinculado& Entrada);

// Whether an entry opens through the workshop routine (which opens nothing).
bool EntradaDeOficina(const EntradaDocumentoVinculado& Entrada);

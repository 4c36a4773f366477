#pragma once
// Rules of the generic list forms (TGenerico01, TGenerico05, TGenerico02): the
// format a text column gives its field by the field's Origin and the column's
// keyword, the formatted text, and the row striping.
#include <QString>
#include <optional>

#include "platform/KvCor.h"
#include "platform/KvDateTime.h"

namespace prgen {

enum class Formato { N2, N3, HM, DT, DYCentro, DY, D4, Simples };

// The first test of the column's row that holds ("O" the field's Origin, "K" the
// column's HelpKeyword). Columns that are not text columns of the form give Simples.
Formato FormatoGenerico01(int coluna, const QString& origem, const QString& chave);
Formato FormatoGenerico05(int coluna, const QString& origem, const QString& chave);

struct TextoColuna {
  QString texto;
  bool centraliza = false;  // the column is centred (HM, DT, DY centred)
};
// The text of a field in the format: N2 and N3 with thousands separators and 2 or
// 3 decimals, HM the first five characters, DY dd/mm/yy, DT dd/mm/yy hh:mm, D4
// dd/mm/yyyy, Simples the text as it is. data is the field's date, numero its
// number when it is a number field (else the text is read in the program's
// form, what is no number printing 0).
TextoColuna AplicaFormato(Formato f, const QString& texto, TDateTime data, std::optional<double> numero = std::nullopt);

// Row striping: the colour of the next row by the alternation flag, which the
// call flips (light yellow when the flag was set, white otherwise).
constexpr TColor CorListraAmarela = 0xDFFFFF;
TColor CorDaListra(bool& alterna);

}  // namespace prgen

namespace prgen {
// The program's name and its maker's web address, as every print names them (the
// credit lines of the reports, the closing lines of the receipts).
QString NomePrograma();
QString SitePrograma();
// The credit line of the e-mails and HTML pages: a small blue link to the site.
QString CreditoHtml();
// The credit line at the foot of the list forms, with the program's web address.
QString LinhaCredito();
}  // namespace prgen

/*
 * Settles by plain text matching how the text viewer names its printer, which way it prints and
 * how its text reaches a template, keeping nothing between calls.
 */
#include "reports/FrmShowMemoRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

namespace showmemo {

bool UsaModelo(const QString& modelo) { return modelo.contains(QLatin1String(".fr3"), Qt::CaseInsensitive); }

QString RotuloImpressora(const QString& tipo, const QString& modelo) {
  if (UsaModelo(modelo)) return QStringLiteral(" Fast impressora = ") + PrimeiraMaiuscula(tipo);
  if (tipo.isEmpty()) return QStringLiteral(" Não definido impressora sistema assumirá genérica");
  return QStringLiteral(" Tipo de impressora = ") + PrimeiraMaiuscula(tipo);
}

Caminho CaminhoImpressao(const QString& tipo) {
  static const QString termicas = QStringLiteral(
      "TÉRMICA FAST,EPSON TM-T20,EPSON TM-T81,EPSON TM-T20,BEMATECH - MP4200TH,BEMATECH - MP2100TH,BEMATECH - MP2500TH");
  static const QString bobinas = QStringLiteral(
      "BOBINA 7 CM,BEMATECH - MP20CI,PAPEL DE CARTÃO DE CRÉDITO,BEMATECH - MP20MI,BEMATECH - TERMICA,BEMATECH - "
      "MP4200,BOBINA 15 CM,BOBINA 10 CM,BOBINA 12 CM");
  const QString t = tipo.toUpper();
  // An empty string is contained in any string, so without this test a missing kind would match
  // the lists below and give Driver.
  if (t.isEmpty()) return Caminho::Bruto;
  // The list is searched for the kind, not the reverse: "epson", uppercased to "EPSON", is part of
  // an entry and gives Driver.
  if (termicas.contains(t) || bobinas.contains(t) || t == QLatin1String("PROCOMP") ||
      t == QLatin1String("BEMATECH - MP4000TH"))
    return Caminho::Driver;
  return Caminho::Bruto;
}

QString SqlTextoModelo(const QString& texto) {
  return QStringLiteral("select (") + EntreAspas(texto) + QStringLiteral(") forma");
}

}  // namespace showmemo

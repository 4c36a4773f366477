#pragma once
// The cheque print form (TChequeImpressao): one page of the bank's cheque
// (215,9 x 101,73 mm, right margin 8 mm), the amount, the payee, the city and
// the date parts in MS Serif bold 10 and the first two lines of the amount in
// words in Arial bold 9, each at the position stored for the bank (report
// units of 1/96 inch from the cheque's top left corner).
#include <QString>
#include <QStringList>
#include <memory>

#include "finance/ChequeRegras.h"
#include "platform/KvRelatorio.h"

struct ConteudoCheque {
  QString Valor, Nominal, Cidade, Dia, Mes, Ano;
  QStringList Extenso;  // the words lines; only the first two print
};

class TChequeImpressao {
public:
  TChequeImpressao(const ConteudoCheque& Conteudo, const LayoutCheque& Layout);
  TRLReport* Relatorio() { return relatorio_.get(); }
  TRLLabel *Valor, *Nominal, *Cidade, *Dia, *Mes, *Ano, *ValorExtenso1, *ValorExtenso2;

private:
  std::unique_ptr<TRLReport> relatorio_;
};

// The width the words wrap at, and their font.
constexpr double LarguraExtensoCheque = 543;
// The words of a cheque split into its lines at that width.
QStringList LinhasExtensoCheque(const QString& Extenso);
// Previews the cheque (the band centred on the page, "VNF") from which it
// prints; the caller's form is the preview's owner.
void MostraChequeImpressao(QObject* Formulario, const ConteudoCheque& Conteudo, const LayoutCheque& Layout);

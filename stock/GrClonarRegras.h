#pragma once
// Copies of a movement (header and items) under new numbers: the movement in
// hand cloned once, or a service order cloned on chosen weekdays between two
// dates, weekly, every second week or once a month. No stock, finance, serial
// or grid routine runs for a copy; each copy's header and items are written in
// one transaction, its number drawn just before, its texts bound as values.
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

struct SessaoCaixa;

namespace clonar {

// The number a copy of a type draws: the counter's kind and the table its
// duplicate check reads. The types of the table of clones, and any other type
// of the catalogue by its own prefix and tables; none for a type without one.
struct NumeracaoClone {
  QString Prefixo, Tabela;
  bool Valida() const { return !Prefixo.isEmpty(); }
};
NumeracaoClone NumeracaoDoClone(const QString& TipoTexto);

// One copy asked: the type's combo text, the source (company, number, tables)
// and the clone date (invalid: the source's date).
struct PedidoClone {
  QString Tipo, Empresa, Numero, TabelaCabecalho, TabelaItens;
  QDate Data;
};
struct ResultadoClone {
  QString Numero;  // the new number; empty when nothing was written
  QString Erro;    // why, when nothing was written
  bool Ok() const { return !Numero.isEmpty(); }
};
// Whether the source exists (its header in its table).
bool ExisteOrigem(const SessaoCaixa& S, const PedidoClone& P);
// Writes one copy: the number drawn, then header, items and the total
// Σ(Total + VlIpi) − DescontoTotal in one transaction on the session's shared
// connection (a failure leaves nothing of the copy).
ResultadoClone ExecutarClonar(const SessaoCaixa& S, const PedidoClone& P);

// The periodic run's period.
enum class Periodo { Nenhum, Semanal, Quinzenal, Mensal };
// The dates of a periodic run from Inicio to Fim on the weekdays given (Qt's
// numbering, Monday 1 to Sunday 7): weekly every marked day; every second week
// a marked day, then 13 days skipped; monthly the first marked day of each
// calendar month (year and month) at least 26 days after the last copy.
QList<QDate> DatasClonagem(const QDate& Inicio, const QDate& Fim, const QSet<int>& DiasSemana, Periodo P);

// The periodic run: a service order copied (tables os/osdet) on each date, in
// order, stopping at the first failure. The copies made, each whole.
struct ResultadoPeriodico {
  QStringList Numeros;
  QString Erro;
};
ResultadoPeriodico ClonaPeriodico(const SessaoCaixa& S, const QString& Empresa, const QString& Numero,
                                  const QList<QDate>& Datas);

}  // namespace clonar

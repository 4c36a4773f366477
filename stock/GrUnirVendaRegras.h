#pragma once
// Merging documents of one customer, company and period into one pre-order
// ("Unir movimentação", type "D", numbered "PP"), so that a single invoice can
// be issued from it: the sales (type "1" of venda) or the production orders
// (type "Z" of producao, items in produtos) captured into the workstation's
// work table (tempvenda + number, in its temporary database), reviewed, and
// merged. The sources are not changed. The pre-order's header and items are
// written in one transaction, its number drawn just before.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "platform/KvCurrency.h"

struct SessaoCaixa;

namespace unirvenda {

enum class ModoUniao { Venda, Producao };

struct FiltroUniao {
  QString Cliente, Empresa;
  QDate Inicio, Fim;
  bool SoComCupom = false;
  ModoUniao Modo = ModoUniao::Venda;
};
// A refusal of the capture: the text (after the user's name) and the control
// to focus; empty when the filter passes.
struct RecusaUniao {
  QString Texto, Foco;
  bool Vazia() const { return Texto.isEmpty(); }
};
RecusaUniao ChecaFiltro(const SessaoCaixa& S, const FiltroUniao& F);

// The work table of the session's workstation.
QString TabelaUniao(const SessaoCaixa& S);
void LimpaUniao(const SessaoCaixa& S);
// The documents of the filter copied into the work table (each document's
// header discount and surcharge with it); how many. Progresso is told each one.
int CapturaUniao(const SessaoCaixa& S, const FiltroUniao& F, const std::function<void(int, int)>& Progresso = {});

struct Capturado {
  qint64 Recno = 0;
  QString Empresa, Numero, Nf, Cupom;
  QDate Data;
  Currency Desconto, Acrescimo, Total;
};
QList<Capturado> Capturados(const SessaoCaixa& S);
// A captured row left out of the merge.
void ExcluiCapturado(const SessaoCaixa& S, qint64 Recno);

// The percentage of an amount over an item's gross value (quantity × price),
// 0 when the gross value is 0.
double PercentualSobreBruto(double Valor, double Qtde, double Preco);

struct ResultadoUniao {
  QString Numero;  // the pre-order's number; empty when nothing was written
  QString Erro;
};
// The merge of the captured documents into a new pre-order of Empresa for
// Cliente; Juntar: items of the same product at the same price, discount and
// surcharge become one row.
ResultadoUniao Une(const SessaoCaixa& S, ModoUniao Modo, const QString& Empresa, const QString& Cliente, bool Juntar);

}  // namespace unirvenda

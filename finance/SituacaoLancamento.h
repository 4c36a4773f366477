#pragma once
// What a settlement of an entry (a row of recpag) decides on: its kind, launch
// type, amounts, payment date, account, form and reconciliation. A posting that acts on entries
// read earlier (taken into one cheque, a custody, a distribution, an
// apportionment, a difference) reads each again under its row lock inside its
// own transaction and goes on only when the entry still holds what was read;
// otherwise another workstation settled or changed it meanwhile, and the whole
// posting is refused with a message naming the entry and what it holds now.
#include <QDate>
#include <QList>
#include <QString>

#include "platform/KvCurrency.h"

class TDataSet;
class TZConnection;

struct SituacaoLancamento {
  qint64 Recno = 0;  // 0: no entry (gone)
  QString Documento, Tipo, TipoLancamento, ClienteConta, FormaPagamento;
  Currency Previsto, Real;
  QDate Pagamento;
  bool Conciliado = false;  // "SIM"
};

// The current row of a dataset over recpag (a column it lacks reads empty).
SituacaoLancamento SituacaoDoRegistro(const TDataSet& D);
// The entry as stored now (Recno 0 when it is gone); with Trava, under its row
// lock, inside the caller's posting. With Arquivo, an archived entry (hstconta),
// whose numbers are the archive's own.
SituacaoLancamento LeSituacaoLancamento(TZConnection* Rede, qint64 Recno, bool Trava = false, bool Arquivo = false);
// Why Agora is no longer the entry read (Lida): empty when it is; else the
// refusal, naming the entry and what it holds now.
QString MudancaDoLancamento(const SituacaoLancamento& Lida, const SituacaoLancamento& Agora);
// Reads the entry again under its row lock, inside the caller's posting, and
// raises EDatabaseError with MudancaDoLancamento when it changed since Lida.
// Gives the entry as locked. ComConciliacao false leaves a change of the
// reconciliation to the caller, which tells it in words of its own.
SituacaoLancamento TravaLancamentoComoLido(TZConnection* Rede, const SituacaoLancamento& Lida,
                                          bool ComConciliacao = true);

// A column of an entry that a posting takes as its dialog read it (the entry's
// company, person, document, invoice): the column of recpag, its name in the
// refusal ("a empresa") and the value read.
struct ColunaLida {
  const char* Coluna;
  const char* Nome;
  QString Lida;
};
// The refusal of a posting on the entry Documento whose column Nome ("a
// empresa") held Lida when read and holds Agora now.
QString TextoColunaMudadaDoLancamento(const QString& Documento, const char* Nome, const QString& Lida,
                                      const QString& Agora);
// Those columns of the entry Recno read again under its row lock, inside the
// caller's posting: the first one another workstation changed since is named
// with what it holds now ("o lançamento [VN-1] foi alterado em outra estação: a
// empresa [LOJA] agora é [FILIAL]; nada foi gravado !!!"); empty when each
// holds what was read, or when the entry is gone (the caller tells that). With
// Arquivo, an archived entry (hstconta).
QString ColunasMudadasDoLancamento(TZConnection* Rede, qint64 Recno, const QString& Documento,
                                   const QList<ColunaLida>& Colunas, bool Arquivo = false);

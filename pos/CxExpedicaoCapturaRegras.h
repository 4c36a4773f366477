#pragma once
// The rules of the dispatch capture window "Capturar Caixa" (TExpedicaoCapturar):
// a stored sale is found by its number, by the pre-sale or quotation ("object")
// number it came from, by the client's name or by its date, or from the list the
// dispatch screen offers (sales waiting, open dispatch documents, documents left
// in custody), and taken into the dispatch in progress.
//
// A first capture creates the sale's dispatch document ("EX-", tipo "E") with one
// item per sale item (tipo "R" left out), sets the sale's placa to it and claims
// the sale with a conditional update, all in one posting: of two workstations
// capturing one sale at once, one gets it and the other is told it is taken, and
// nothing of the loser's capture is stored. A sale whose dispatch document exists
// already (a dispatch left pending or in custody) is resumed: its items come with
// the quantities delivered so far. A dispatch still on the screen is withdrawn in
// the same posting as the new capture.
#include <QString>

#include "platform/KvCurrency.h"
#include "pos/CxExpedicaoRegras.h"
#include "pos/CxExpedicaoSql.h"

class TDataSet;
class TZQuery;

// A list or search statement with its values.
struct ConsultaExpedicao {
  QString Sql;
  expedicao::Valores V;
};
// Opens the window's list on it, on Rede (the dispatch session's shared connection).
void AbreConsultaExpedicao(TZConnection* Rede, TZQuery& Venda, const ConsultaExpedicao& C);

// Open dispatch documents of the company; sales waiting for dispatch (newest
// first, at most 50); documents in custody (every company); the till's sales.
ConsultaExpedicao ListaDocumentosAbertos(const QString& Empresa);
ConsultaExpedicao ListaVendasAguardando(const QString& Empresa);
ConsultaExpedicao ListaCustodia();
ConsultaExpedicao ListaVendasDoCaixa(const QString& Empresa);
// The searches of the window among sales not dispatched complete.
ConsultaExpedicao BuscaPorData(const QString& Empresa, const QDate& Data);
ConsultaExpedicao BuscaPorNome(const QString& Empresa, const QString& Nome);
ConsultaExpedicao VendaPorNumero(const QString& Empresa, const QString& Numero);

// What the dispatch screen opens the window on (messages 3 and 4 when there is
// nothing): false when there is nothing to capture.
bool ConsultaInicialCaptura(const TExpedicaoEmCurso& Exp, ConsultaExpedicao& C);

// The row a list or a search stands on.
struct VendaCaptura {
  QString Empresa, Numero, Placa, Cliente, Vendedor, Observacao, Tipo, Serie;
  Currency Total;
  bool Existe() const { return !Numero.isEmpty(); }
};
VendaCaptura LeVendaCaptura(const TDataSet& Venda);

// The number typed, completed: "VN" as typed; a short number "EX-"/"VN-" with
// eight digits (and "/" + Sufixo for a sale) unless an open dispatch document
// starts so; "12/25" as "VN-00000012/25" ("EX-..." with the romaneio option).
// The searches read on Rede (the dispatch session's shared connection).
QString CompletaNumeroExpedicao(TZConnection* Rede, const QString& Empresa, const QString& Texto, bool Romaneio,
                                const QString& Sufixo);
// The number search: by placa, then (without the romaneio option) by numero,
// among sales not dispatched complete. Empty when nothing (the caller tells X3).
VendaCaptura BuscaNumeroExpedicao(TZConnection* Rede, const QString& Empresa, const QString& Texto, bool Romaneio,
                                  const QString& Sufixo);
// The object search: after Enter "OR-" + eight digits, then "PV" + ten; after the
// capture button "DAV" + ten, then "PV" + ten. Empty when nothing; Tentados gets
// the two numbers tried (for X6).
VendaCaptura BuscaObjetoExpedicao(TZConnection* Rede, const QString& Empresa, const QString& Texto, bool PeloBotao,
                                  QString& Pv, QString& Outro);
// Question X4 for a found sale: true on "SIM".
bool ConfirmaVendaCaptura(const VendaCaptura& V);
// The messages X1 to X7.
QString TextoCaptura(const QString& Id, const QString& A = QString(), const QString& B = QString(),
                     const QString& C = QString());

enum class DesfechoCaptura { Capturou, Ocupada };
// Takes V into the dispatch Exp: the work table filled, Exp's sale, document,
// customer and seller set. RetiraPendente (the answer to X7) withdraws the
// dispatch on the screen in the same posting. Ocupada: another workstation took
// the sale first (told, nothing stored, the screen's dispatch kept). A database
// failure raises after the rollback.
DesfechoCaptura CapturaExpedicao(TExpedicaoEmCurso& Exp, const VendaCaptura& V, bool RetiraPendente,
                                 const QString& UsuarioTela);

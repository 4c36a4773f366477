#pragma once
// What the counter writes to the shared database: the note sent to the till
// (a "transito" header with its "ittrans" items under a number of the "OR"
// series, the envelope, the popular-pharmacy and the size/colour grid rows),
// the quotation ("os" type 3 with its "osdet" items, replaced or kept by the
// option convorcsemapagar) and the advance payment of a quotation for future
// delivery ("recpag" receivables and "caixa" till movements). Each runs as one
// posting (ExecutaLancamento): stored whole or not at all, and a deadlock runs
// it again. The questions are asked before the posting, the number and the
// print after it. Values travel as bound parameters.
//
// The counter sale is the screen's TVendaEmCurso (client, seller) and its
// TPreviaBalcao (price kind, preview, plan, the note in hand), by reference;
// everything is written in the counter's session (ConfigPreviaBalcao::Sessao):
// its company, workstation, user, connection and numbering.
#include <QString>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "pos/CxBalcaoPrevia.h"

class TCaixaDb;

// The outcome of a send or a quotation.
struct DesfechoBalcao {
  bool Gravado = false;  // the rows are stored; the screen clears the note (LimparDados)
  QString Numero;        // the note's or quotation's number
  CampoBalcao Foco = CampoBalcao::Nenhum;  // stopped: the field the screen focuses
};

// Prints the note sent (counter note, the EnviarCaixaPapel layout) or the
// quotation (BalcaoPapel) by its number; installed by the screen.
using ImpressaoBalcao = std::function<void(const QString& Numero)>;
// Prints the quotation by its number: why the print failed, empty when it printed.
using ImpressaoOrcamento = std::function<QString(const QString& Numero)>;

// "&Enviar Caixa" (EnviarCaixaClick): the pharmacy requests, the envelope, the
// empty note, the question (none for a note in hand), the number (the note in
// hand keeps its own; else a new "OR" number free in "os" and "transito"; the
// typed NumeroBalcao when none), the dates, then the posting of the header,
// every item, the envelope, the pharmacy rows and the grid rows; the number
// told (a new note only) and the print question. Previa.NumeroEmMaos is empty
// afterwards. A failed posting is told and leaves nothing.
DesfechoBalcao EnviaNotaBalcao(TVendaEmCurso& Venda, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                               const ImpressaoBalcao& Imprime = {});

// Leaving NumeroBalcao: a number already in "transito" is refused (told,
// NumeroBalcao); Nenhum otherwise.
CampoBalcao ConfereNumeroBalcao(const SessaoCaixa& Sessao, const QString& Numero);

// "Capturar balcão" (CapturarBalcaoClick): opens Db.Transito on the company's
// counter notes, oldest number first; false (told) when there is none.
bool AbreNotasBalcao(TCaixaDb& Db, const QString& Empresa);

// "&Gerar Orçamento" (BtOrcamentoClick): the pharmacy requests, no item given
// back, the preview confirmed first when its plan is empty, the release of the
// special forms, the number (the quotation in hand replaced under its number,
// or a new one with convorcsemapagar or none in hand), the advance-payment
// question (recebevendafutura), then the posting of "os", "osdet", its total,
// the advance payment and the grid rows; the number told and the print question
// (a print that failed is told with its reason, never as a success).
DesfechoBalcao GravaOrcamentoBalcao(TVendaEmCurso& Venda, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                                    const ImpressaoOrcamento& Imprime = {});

// "Capturar orçamento" (BtCapturarOrClick): whether the company has a pending
// quotation ("os" type 3, number "OR..."); told when not.
bool ExisteOrcamentoBalcao(const SessaoCaixa& Sessao, const QString& Empresa);

// The advance payment of quotation Numero (LancarPagamento): a "recpag" row per
// instalment of the work table (paid ones only with EnviarPagamentosAvista),
// then the till movements (LancarCaixaBalc) when there was an instalment.
// Joins the posting it is called in, or runs as its own.
void LancarPagamentoBalcao(const TVendaEmCurso& Venda, const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                           const QString& Numero, const QString& Maquina);
// The till movements of the advance payment (LancarCaixaBalc): cash, then forms
// 2..4, "Documento" Numero + "-F" + the movement's index; Valor is the sale's
// amount (sale lines less lines given back). The header's discount is cleared.
void LancarCaixaBalcao(const SessaoCaixa& Sessao, const TVendaEmCurso& Venda, const TPreviaBalcao& Previa,
                       const QString& Tipo, const QString& Numero, Currency Valor);

#pragma once
// The rules of the dispatch screen "Expedição" (TExpedicao): the goods of a sale
// paid at the till are handed over item by item. A captured sale has a dispatch
// document (a "venda" row of tipo "E" numbered "EX-", its items "vendadet" rows of
// tipo "E" whose lucropresumido holds the quantity delivered so far), linked to
// the sale both ways through placa. The items wait in the workstation's item work
// table (itbalcao + machine, tipo "E"): qtde the quantity sold, altura the
// quantity delivered so far, largura what this visit checked, linhaorigem the
// dispatch item the line stands for. The screen checks items off by code or with
// its button, records serials, and closes the dispatch complete or with goods
// left in custody; the closing is stored in one posting before the note prints.
//
// The dispatch in progress is one value (TExpedicaoEmCurso) owned by the screen
// and passed by reference to every rule here, to the capture window and to the
// note. No rule here touches a widget.
#include <optional>

#include <QList>
#include <QString>

#include "app/core/SessaoCaixa.h"
#include "platform/KvCurrency.h"

class TZConnection;

// The workstation's settings and the user's right that the dispatch reads at opening.
struct ConfiguracaoExpedicao {
  QString Papel;   // expedicaopapel: the note's paper type
  int Vias = 0;    // Expedicaovias: copies of the note
  bool PedeCodFab = false, VerVendasCapturar = false, CalculadoraVisivel = false, ImprimeNota = false,
       SoRomaneio = false, PaisVidaTitular = false, CaixaOperadorVendedor = false;
  bool SemCustodia = false, TodosChecados = false;  // network options
  bool DireitoPendentes = false;                    // right expedicaoimpitenspendentes
  bool SeriaisEmUso = false;                        // table serie holds rows
};
// Read as the session's workstation (its settings table on its local connection,
// its options and rights, the serials on its shared connection).
ConfiguracaoExpedicao LeConfiguracaoExpedicao(const SessaoCaixa& Sessao);

// The dispatch in progress at one dispatch screen.
struct TExpedicaoEmCurso {
  // The till session the screen opened with: the rules read and post on its
  // shared connection, number its documents as its workstation and log as its
  // user and company.
  SessaoCaixa Sessao;
  ConfiguracaoExpedicao Config;
  QString EmpresaEmVigor;   // the workstation's company when the screen opened
  QString Empresa;          // the company of the captured sale
  QString NumeroVenda;      // the sale under dispatch (its own number)
  QString NumeroExpedicao;  // its dispatch document ("EX-...")
  QString Cliente, Vendedor;
  double Multiplicador = 1;  // what one check adds
  // Nothing captured yet (the customer's name is blank).
  bool Capturada() const { return !Cliente.trimmed().isEmpty(); }
  // The company the rows are written for.
  QString EmpresaDoc() const { return Empresa.isEmpty() ? EmpresaEmVigor : Empresa; }
};

// One line of the item work table.
struct ItemExpedicao {
  qint64 Recno = 0;
  qint64 Linha = 0;  // the dispatch item (vendadet recno) the line stands for
  QString Codigo, CodigoFornecedor, Descricao, Detalhada, Unidade, Checado, Empresa, Numero, TipoProduto, Imprimiu,
      Tipo;
  double Qtde = 0, Altura = 0, Largura = 0;
  // What had been delivered on the dispatch item when it was captured (none: a
  // line captured before this was kept).
  std::optional<double> EntregueNaCaptura;
  Currency PrecoVenda, VlDesconto, VlAcrescimo, Total;
  bool Troca() const { return Detalhada.contains(QLatin1String("[Troca]")); }
  bool Completo() const;
};

// The workstation's item work table and its connection (Local; Rede in cloud mode).
QString TabelaItensExpedicao();
TZConnection* ConexaoItensExpedicao();
// The statement the screen's grid opens: the dispatch lines in order.
QString SqlItensExpedicao();
QList<ItemExpedicao> LeItensExpedicao();
ItemExpedicao LeItemExpedicao(qint64 Recno);
// Empties the item work table.
void LimpaItensExpedicao();

// The messages of the screen by their number (user's nickname first where the
// text has one).
QString TextoExpedicao(int Numero, const QString& A = QString(), const QString& B = QString());
// Shows message Numero: kind "OK" or "ERRO" notices; "?" questions answer true on "SIM".
bool MensagemExpedicao(int Numero, const QString& A = QString(), const QString& B = QString());

// ---- The multiplier: "*" followed by a quantity ("." is the decimal comma).
// False (told: 6 for zero, 7 for a negative value) leaves it unchanged.
bool DefineMultiplicador(TExpedicaoEmCurso& Exp, const QString& Texto);

// ---- Checking an item off. Texto is what was typed (a code or a factory
// code); empty checks the line Atual. The item's altura and largura grow by the
// multiplier; checado is "OK" when the line is complete. Refused and told: a
// product with bought serials (8), a code not in the dispatch (9), a line
// already delivered (10), more than is due (11). The checked line's recno, 0
// when refused.
qint64 ChecaItem(TExpedicaoEmCurso& Exp, const QString& Texto, qint64 Atual);

// ---- The factory code typed after a check (blank leaves it).
void GravaCodigoFabrica(qint64 Recno, const QString& Texto);

// ---- The delivery place and observation, on the sale and its dispatch document.
// The save writes the text only when it is not the one the panel read (Lido),
// so a panel confirmed untouched keeps what another workstation stored
// meanwhile.
QString LeObservacaoExpedicao(const TExpedicaoEmCurso& Exp);
void GravaObservacaoExpedicao(const TExpedicaoEmCurso& Exp, const QString& Lido, const QString& Texto);

// ---- The closing (F5): what the screen does, by the settings and the lines.
enum class AcaoFechamento {
  Nenhuma,            // refused (told) or the question answered no
  Completa,           // complete, the note printed
  CompletaSemNota,    // complete, stored without printing
  Custodia,           // goods left in custody, the note printed
};
// Asks the questions (23, 26) and tells the refusals (22, 24, 25).
AcaoFechamento DecideFechamento(const TExpedicaoEmCurso& Exp);

// What the closing stored: the sale it belongs to and what was delivered.
struct ConfirmacaoExpedicao {
  // Another workstation delivered on the document since it was captured here:
  // nothing of this closing was stored.
  bool EntregueEmOutraEstacao = false;
  // The sale of the dispatch was reversed or cancelled meanwhile: nothing stored.
  bool VendaDesfeita = false;
  bool DocumentoAchado = false;
  bool VendaAchada = false;
  QString NumeroVenda;     // the dispatch number when the sale was not found
  double TotalEntregue = 0;  // the delivered quantities of lines not given in an exchange
};
// Raised by ConfirmaExpedicao, after the rollback, when another workstation
// delivered on the document since it was captured here.
struct ExpedicaoEntregueEmOutraEstacao {};
// Raised by ConfirmaExpedicao, after the rollback, when the sale the dispatch
// belongs to is no longer stored (reversed or cancelled at another workstation).
struct VendaDaExpedicaoDesfeita {
  QString Venda;
};
// Stores the closing of kind Tipo ("Expedição" or "Custódia") in one posting: the
// delivered quantities of the dispatch items, the sale's mark "OK" (complete),
// the dispatch document's date, state, seller and placa. A database failure
// raises after the rollback: nothing of the closing is stored.
ConfirmacaoExpedicao ConfirmaExpedicao(TExpedicaoEmCurso& Exp, const QString& Tipo);

// ---- Withdrawing the dispatch of the sale NumeroVenda (left with its lines in
// the work table): when nothing was ever delivered on its document, the document
// and its items go and the sale waits again (placa = its own number), logged.
// Runs inside the caller's posting, or as one of its own.
void RetiraExpedicaoPendente(const SessaoCaixa& Sessao, const QString& Empresa, const QString& NumeroVenda);
// Leaving the screen with a dispatch on it: the withdrawal above, then the work tables emptied.
void AbandonaExpedicao(TExpedicaoEmCurso& Exp);

// ---- The header work row's seller and customer emptied (cfbalcao + machine).
void LimpaCabecalhoExpedicao();

// ---- Serial numbers (the serial panel).
QString TabelaSeriaisExpedicao();
TZConnection* ConexaoSeriaisExpedicao();
// The serials already sold with the sale for the item's product, copied into the
// serial work table (lancado "*").
void AbreSeriaisExpedicao(const TExpedicaoEmCurso& Exp, const ItemExpedicao& Item);
// Rows of the serial work table, all or those not yet effected.
int ContaSeriaisExpedicao(bool SoNaoLancados = false);
// "Falta Lançar": the item's quantity less what it has and the serials typed;
// no more than the product's quantity in the dispatch (its lines together, as
// the serials the sale recorded for it name no line) less the rows of the
// serial work table.
double FaltaLancarSerial(const ItemExpedicao& Item);
// Enter in the serial field: checked (13 to 16, told) and added; true when added.
bool DigitaSerialExpedicao(const TExpedicaoEmCurso& Exp, const ItemExpedicao& Item, const QString& Serial,
                           const QString& EmpresaSerial);
// "Efetivar": the typed serials leave stock with the sale (serievn), or return to
// stock for a return document ("DV"), in one posting on the dispatch session's
// shared connection; each checks the line off by one. False (told, 20) when
// there is nothing to effect; false (told, 15) with nothing written when a serial
// is no longer in the stock of its product and company (another workstation took
// it meanwhile).
bool EfetivaSeriaisExpedicao(const TExpedicaoEmCurso& Exp, const ItemExpedicao& Item);
// "Excluir": a serial already sold cannot go (18); another one after question 19.
bool ExcluiSerialExpedicao(const QString& Serial);
// Esc: typed serials not effected are lost after question 17; true when the panel closes.
bool SaiSeriaisExpedicao();

// ---- The colours of a line of the item grid, the later rule over the earlier:
// removed (red struck out), exchange (aqua), complete (white on green), service
// (white on blue), another company's (white on orange), already printed (blue
// italic), removed, returned (aqua), the focused cell (black on yellow).
struct CorLinhaExpedicao {
  unsigned Fundo = 0xFFFFFF, Letra = 0x000000;  // BGR, as the platform's colours
  bool Negrito = true, Italico = false, Riscado = false;
};
CorLinhaExpedicao CorDaLinha(const ItemExpedicao& Item, const QString& EmpresaEmVigor, bool Focada);

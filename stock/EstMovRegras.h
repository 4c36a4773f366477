#pragma once
// The rules of the movement documents screen, without widgets: the movement in
// progress as one value (its kind, its list, the focused document), the setup of
// the screen for a type (which controls show, which buttons follow which right,
// how each header and item column is captioned and guarded), the statements of
// the document list, of the items and of the financial entries, and the texts the
// screen shows. The screen (stock/gui/EstMov.h) applies what these give; its
// data module (stock/EstMovDb.h) opens the statements.
//
// Statements carry their values as bound parameters (ConsultaMovimento): type
// codes, numbers, companies and filter values never become SQL text; table and
// column names only come from the catalogue and the datasets' own fields.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "common/core/EntradasDoDocumento.h"
#include "platform/KvCurrency.h"
#include "stock/EstMovSessao.h"
#include "stock/EstMovTipos.h"

class TZConnection;

// ---------------------------------------------------------------------------
// The movement in progress
// ---------------------------------------------------------------------------

// The kind chosen: what every operation of the screen reads of it.
struct EstadoTipo {
  TipoMovimento Tipo = TipoMovimento::Nenhum;
  QString Texto;       // the combo text ("Adesão" for the alias)
  bool Alias = false;  // a cloud module's name of the type
  QString TabelaMovimento = QStringLiteral("venda"), TabelaDetalhe = QStringLiteral("vendadet");
  QString CodigoTipo;
  bool ItensOs = false;  // the items are the OsDet dataset's
  QString TituloDocumento, DireitoExcluir, DireitoCancelar, ChaveImpressao;
  bool PermiteAlterar = false, PermiteAlterarValor = false, PermiteAlterarData = false;
  QString LegendaJanela;   // the window caption's start ("Venda de Produtos (Qtde Itens=")
  QStringList Rotulo;      // the side label, a line each
  int Ajuda = 0;           // help context (0: the screen's own)
};

// The list of documents and how it is filtered and ordered.
struct ListaMovimento {
  // The filter in force: conditions on the header table (joined by " and ",
  // without "where") and, for filters on item values, a whole statement over the
  // header table joined to others; their values bound by name.
  QString CondicaoFiltro, ConsultaFiltro;
  QVariantMap ParametrosFiltro;
  bool FiltroAtivo = false;     // the filter panel's active mark (FiltroOn)
  bool ItensFiltrados = false;  // a product, factory code, serial, return date or description is filtered
  bool ExtrasFiltrados = false; // an extra item column is filtered
  // The documents included since the list was last filtered (their recnos).
  QList<qint64> IncluidosSessao;
  bool ListaCurta = true;  // "Mostrar 10 Registros"
  int LimiteLista = 10;
  int ColunaOrdem = 5;
  QString CampoOrdem = QStringLiteral("data");
  QString SentidoOrdem = QStringLiteral("desc");
  QString CampoOrdemItens = QStringLiteral("recno");
  int ColunaOrdemItens = 0;
  bool OrdemItensEscolhida = false;
  int ColunaOrdemFinanceiro = 0;
  qint64 TotalFiltrado = 0;  // documents the list would show without its limit
};

// The document the user is on, as read from its header row.
struct DocumentoMovimento {
  qint64 Recno = 0;
  QString Numero, Empresa, Cliente, Tipo, Placa, Nf;
  Currency Total, DescontoTotal, AcrescimoTotal, Frete;
  int QtdeItens = 0;
  bool TemFinanceiro = false;  // financial entries are listed for it
};

struct MovimentoEmCurso {
  EstadoTipo Tipo;
  ListaMovimento Lista;
  DocumentoMovimento Documento;
  bool Historico = false;  // the history tables are shown
  // The series of the header posted last while the screen is open: a new
  // header (but a purchase's) starts with it.
  QString UltimaSerie;
};

// A refusal or notice a rule gives back for the screen to show.
struct AvisoMovimento {
  QString Texto;
  QString Titulo = QStringLiteral("Atenção");
  QString Tipo = QStringLiteral("OK");
  bool Vazio() const { return Texto.isEmpty(); }
};

// ---------------------------------------------------------------------------
// The setup of the screen for a type
// ---------------------------------------------------------------------------

// What the setup reads besides the type: the session (rights, module, system,
// settings), the history mode and whether the batch table holds rows (or is
// missing).
struct ContextoTipo {
  const SessaoMovimento* Sessao = nullptr;
  bool Historico = false;
  bool ValidadeComLinhas = true;
};

// How a column of the header or of the items is shown and guarded; a value left
// empty keeps the column's own (as the data module declares it).
struct AtributosCampo {
  std::optional<bool> Visivel;
  // The text rule (the data module's handler of that name): "ReadOnly" refuses
  // typing (read-only, painted silver), "" stores the text as typed, "*" the
  // column's own rule.
  std::optional<QString> Regra;
  std::optional<QString> Validacao;  // the check run on the value (the handler's name)
  std::optional<QString> Legenda, Mascara, Formato;
  std::optional<int> Largura, Posicao;
  std::optional<bool> Centro;
  bool SoLeitura() const { return Regra && *Regra == u"ReadOnly"; }
};

// One step the screen runs on a control, in order. Chave goes through the
// button-right service with Valor ("true", "false" or a right key); the
// conditional forms run it only while the button is visible or enabled.
struct AcaoControle {
  enum Operacao {
    Mostra,
    Esconde,
    Chave,
    ChaveSeVisivel,
    ChaveSeHabilitado,
    Habilita,
    Desabilita,
    Texto,
    Dica,
    SoLeitura,
    Editavel,
    LarguraDe,  // takes the width of the control named in Valor
    Sobre       // shown over the control named in Valor
  } Acao = Mostra;
  QString Nome;
  QString Valor;
};

// The start date of the list filter after the setup.
enum class DataInicialFiltro { Destravada, Travada, Limpa };

struct ConfiguracaoTipo {
  EstadoTipo Tipo;
  QList<AcaoControle> Acoes;
  QMap<QString, AtributosCampo> Cabecalho;  // by column, lower case
  QMap<QString, AtributosCampo> VendaDet, OsDet;
  QString CampoOrdemItens;  // the item order after the setup
  DataInicialFiltro DataInicial = DataInicialFiltro::Destravada;
  bool FreteNoFrete = false;       // the freight edit is bound to the freight row (DsFrete)
  bool RecriaDevolucoes = false;   // the return work table detx is made again
  bool AtualizaCabecalho = false;  // the header list is refreshed at the end
  bool MontaListaEscolha = false;  // the items' pick lists are built at the end
  bool FornecedorNoFiltro = false; // the supplier filter is offered

  const QMap<QString, AtributosCampo>& Itens() const { return Tipo.ItensOs ? OsDet : VendaDet; }
};

// The screen as it is for the type chosen: the combo text read through the
// catalogue, then the neutral state, the type's own steps and the final ones.
// Nothing is carried over from the type chosen before.
ConfiguracaoTipo ConfiguraTipo(const QString& TextoCombo, const ContextoTipo& Contexto);

// A control as the steps leave it.
struct EstadoControle {
  bool Visivel = true, Habilitado = true, Marcado = false, SoLeitura = false;
  QString Texto, Dica;
};
// The controls the setup touches, as the screen is designed (before any step).
const QMap<QString, EstadoControle>& ControlesProjetados();
// The controls after the steps, with the button-right service's rules (a key the
// user holds, or "true": enabled and shown, the mark gone; a key he lacks, or
// "false": disabled and marked, its visibility left, and a button already marked
// loses the mark and stays disabled).
QMap<QString, EstadoControle> AplicaAcoes(const QList<AcaoControle>& Acoes,
                                          const std::function<bool(const QString&)>& TemDireito,
                                          QMap<QString, EstadoControle> Estado = ControlesProjetados());

// The modules under which the type's NF-e and NFC-e buttons show, and those of
// the service invoice (the same and "PELIMAR").
bool ModuloNfe(const QString& Modulo);
bool ModuloServico(const QString& Modulo);

// ---------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------

// A statement and the values of its ":name" parameters.
struct ConsultaMovimento {
  QString Sql;
  QVariantMap Parametros;
};

// The document list of the type ordered by Campo (a column name).
ConsultaMovimento SqlListaMovimento(const MovimentoEmCurso& M, const QString& Campo);
// The count of the documents the list would show without its limit: the list's
// statement from its "from" to its "order".
ConsultaMovimento SqlContaMovimento(const ConsultaMovimento& Lista, const QString& TabelaMovimento);
// The items of the document of Numero and Empresa ordered by Ordem (a column;
// empty for the default). Inserindo: an item is being inserted (Recno order).
// Without an order or a number the statement opens empty.
ConsultaMovimento SqlItensMovimento(const MovimentoEmCurso& M, const QString& Numero, const QString& Empresa,
                                    const QString& Ordem, bool Inserindo);

// The kinds of entries a movement's finance lists, as a condition ending in
// " and " (empty for a kind that lists every entry): receivables (and, with a
// freight, the freight's payables) of a document that takes stock out,
// payables of a purchase.
QString CondicaoTiposFinanceiro(const QString& Tipo, bool ComFrete);
// The statements that find the financial entries of the document, tried in
// order while nothing was found (the first always runs).
struct ContextoFinanceiro {
  QString Numero, Empresa, Cliente, Nf, Placa, Tipo;
  double Frete = 0;
  Currency Total;
  bool Historico = false;
  bool Nuvem = false;  // the cloud edition: entries of both tables at once
  QString Coluna;      // the order column ("Documento" when empty)
  QString TiposSaida = QStringLiteral("01568AHLPU");
};
QList<ConsultaMovimento> SqlFinanceiroMovimento(const ContextoFinanceiro& C);
// Whether the document of C has a financial entry as stored now: every select
// read with a shared lock inside the caller's posting (in cloud mode the open
// and the archived entries alike), so a payment another workstation is posting
// is waited for and then seen.
bool TemFinanceiroTravado(const ContextoFinanceiro& C, TZConnection* Rede);
// A financial entry the movement screen's list shows: its recno and the
// document it named when the list read it.
struct EntradaListada {
  qint64 Recno = 0;
  QString Documento;
};
// Inside the caller's posting, the entries the list showed, locked, as they
// are now: one another workstation deleted since is left out (nothing to
// undo); one passed since to another document (a conversion moves the
// entries to the document it writes, keeping the source) is that document's
// now, and the movement Numero's cancellation or deletion would take it from
// it: refused, Refazer ending the message ("cancele-o de novo"). The recnos
// of those still the movement's.
QList<qint64> TravaEntradasListadas(TZConnection* Rede, const QList<EntradaListada>& Listadas, const QString& Numero,
                                    const QString& Refazer);
// The refusal of a new item on a stored document, in the movement's order: one
// tied to another movement (an internal exit or entry, whose number Placa
// holds), one with financial entries (TemPagamentos, asked only when the tie
// does not refuse), one with a fiscal document on a type that issues it. The
// text follows the user's nickname; empty when the document takes the item.
QString RecusaNovoItem(const QString& Placa, const QString& Nf, const QString& Tipo, const QString& Numero,
                       const QString& NomeTipo, const std::function<bool()>& TemPagamentos);
// A pre-order made into its single sale names that sale in its nf ("VN..."):
// the mark of that one pre-order, no fiscal note, so a document made of it
// (another conversion, a clone) does not take it. Tipo is the type code.
bool NfNomeiaVendaUnica(const QString& Tipo, const QString& Nf);
// The nf a document made of this one carries: blank for that mark.
QString NfQueSegueOMovimento(const QString& Tipo, const QString& Nf);
// CondicaoEntradasDoDocumento, the rows named after a document, is shared by
// every library that reaches them (common/core/EntradasDoDocumento.h).
// The fields the financial statements read (recno,documento,nf ...).
QString CamposFinanceiro();

// ---------------------------------------------------------------------------
// Texts and small rules
// ---------------------------------------------------------------------------

// The window caption after a move: the caption's text before "(Qtde Itens=",
// the item count, the history mark, the filtered total.
QString LegendaComItens(const QString& LegendaAtual, int QtdeItens, bool Historico, qint64 Total);
// The discount percentage shown for a header: descontototal x 100 / (descontototal
// + total) with two decimals, "0,00" when there is no discount.
QString TextoDescontoPercentual(double DescontoTotal, double Total);
// The open entry's value with the late fine and daily interest (percentages):
// paid entries and those not yet due keep their value.
double ValorCorrigido(double Previsto, const QDate& Vencimento, bool Pago, const QDate& Hoje, double Multa,
                      double Juros);
// The configured list order (setting TipoOrdenacao): "[DATA] (Crescente)" gives
// the name "DATA" and the direction "Crescente".
struct OrdemConfigurada {
  QString Nome, Sentido;
  bool Vazia() const { return Nome.isEmpty(); }
};
OrdemConfigurada LeOrdemConfigurada(const QString& TipoOrdenacao);
// The column of an order name through the order names' list ("[DATA] (data)");
// empty when none matches.
QString ColunaDaOrdem(const QString& Nome, const QStringList& CampoConversao);
// The user's nickname with capital initials, a character per line.
QStringList LetrasDoUsuario(const QString& Apelido);
// The percentage discount of a document: the discount (two decimals) and the
// new total for the items' base.
struct ValoresDesconto {
  Currency Desconto, Total;
};
ValoresDesconto CalculaDescontoPercentual(Currency Base, double Percentual);
// The refusal of a discount on a document with payments, naming its number.
AvisoMovimento AvisoDescontoComFinanceiro(const QString& Apelido, const QString& Numero);

// The pictures of the screen's buttons: the file of the module's picture folder
// ("\btn\" + folder + name, "1" and "2" for the two faces) and, when it is
// missing, the program's own icon the caption plate carries. Fixa: the file's
// folder is given in full. SoSeFigura: hidden when its file is missing.
struct FiguraBotaoMovimento {
  const char* Botao;
  const char* Arquivo;
  const char* Icone;
  bool Fixa = false;
  bool SoSeFigura = false;
};
QList<FiguraBotaoMovimento> FigurasBotoesMovimento(const QString& Sistema, const QString& Modulo);

// The days of a rental item: the whole days from its start to its return,
// rounded down (three days and two hours are three days). The item grid and the
// rental note count them alike; SqlDiasDeLocacao is the same rule over an item
// table's inicioservico and terminoservico (null when either is missing).
qint64 DiasDeLocacao(qint64 Segundos);
QString SqlDiasDeLocacao();
// The whole discount of a movement line over an item table's columns: a consigned sale's ("A") and a rental's ("L") line holds its
// discount value for each unit it charges (its units less those not taken,
// each day of a rental), every other line for the whole line.
QString SqlDescontoDaLinha();
// Whether a line of the type code takes its discount value from each unit it
// charges: a consigned sale's ("A") and a rental's ("L"); every other line
// takes it from the whole line.
bool DescontoDeCadaUnidade(const QString& TipoLinha);

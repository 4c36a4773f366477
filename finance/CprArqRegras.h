#pragma once
// The rules of the accounts screen (TCprContas, finance/gui/CprArq.h) that need
// no widget: what each kind of entry shows (buttons, rights, colours, labels,
// columns, listing choices), the statements of its list with their count and
// total, the caption, the colours of a row, the widths of the columns, the
// order a title click gives, when a change of kind clears the filter, and the
// re-sorting of the entries between kinds.
//
// Every value that goes into a statement travels as a bound parameter
// (ParametrosSql, db/UntFuncoesSql_Lancamento.h): the list's conditions carry
// ":name" placeholders and the values beside them.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvCor.h"
#include "platform/KvCurrency.h"

struct SessaoFinanceiro;

// The kinds of an entry (recpag.tipo) as the accounts screen lists them; there
// is no kind 7.
enum class TipoConta { Nenhum = 0, Pagar = 1, Receber = 2, Pagas = 3, Recebido = 4, ComissaoPagar = 5,
                       ComissaoPaga = 6, Perdido = 8 };
inline int CodigoTipo(TipoConta t) { return static_cast<int>(t); }
// The kind of a code "1" .. "8" (or a legacy letter); Nenhum for anything else.
TipoConta TipoDoCodigo(const QString& Codigo);
// The kind of an item of the kind chooser ("Pagar", "Comiss Paga" ...).
TipoConta TipoDoItem(const QString& Item);
// The items of the kind chooser the user may see, in the chooser's order, each
// with its viewing right: "Pagar" CprVerPagar, "Pagas", "Receber", "Recebido",
// "Perdido", "Comiss Pagar", "Comiss Paga".
QStringList ItensTipoConta(const SessaoFinanceiro& S);

// One button of the top panel shown for a kind: its object name, its action
// word (the picture set "\btn\control\" + kind word + action) and the right
// that enables it (empty: always enabled).
struct BotaoTipo {
  QString Nome;
  QString Acao;
  QString Direito;
};

// The clone panel's page "Clonar" on a kind: shown, hidden with the page "Marcar"
// active (a received entry is not cloned), or as the kind before left it.
enum class PaginaClone { Mantida, Mostrada, SoMarcar };

// What a kind is and shows.
struct DadosTipo {
  TipoConta Tipo = TipoConta::Nenhum;
  QString Item;             // its item of the kind chooser
  QChar Letra;              // the legacy letter
  bool TemArquivo = false;  // kinds 3, 4 and 6 keep an archive view (hstconta)
  QString Natureza;         // "D" expense side, "R" revenue side
  QString TituloConta, TituloRelatorio, TextoTitulo, ArquivoTexto;
  QString PalavraFigura;  // the picture sets' kind word ("Pagar", "Pago" ...)
  QString PalavraFiltro;  // the filter button's kind word ("pagar", "pago" ...)
  QString OrdemCampo;     // the order field of the kind chooser ("recpag.DataVencimento" ...)
  TColor CorPaineis = 0;  // top and detail panels
  TColor CorMarcador = 0; // the kind marker (text white)
  bool Ecommerce = false;        // the e-commerce fields of the detail panel
  int AlturaHistorico = 122;     // the history memo's height
  bool AtivoMantido = false;     // the archive button is kept (else hidden)
  QStringList Familia;           // filter fields are kept when the previous clause holds one of these
  bool ColunaDias = false, ColunaCorrigido = false;
  bool ColunaLote = false;       // "Lote Banco [F3]" when some account has a remittance layout
  bool ColunaNfse = false;       // "NFSe" when the network setting says so
  QString TituloCliente;         // the counterparty column's title
  QString RotuloDeposito;        // "Conta Saque" or "Conta Depósito"
  bool FiltroAtividade = false;  // the activity criterion of the filter
  QString DireitoNf;             // "Nf" editable with this right (empty: never)
  QString DireitoProtocolo;      // "Numeroprotocolo" editable with this right
  QList<BotaoTipo> Botoes;       // the buttons shown, in the panel's order
  QString DireitoConciliado;     // "Conciliado" enabled by
  QString DireitoLancamento;     // the launch-type box enabled by (empty: unchanged)
  QString DireitoRealizado;      // "Realizado" enabled by (the change right)
  QStringList Retroativos;       // the two retroactive rights loaded (none for kind 8)
  QStringList Listagens;         // the listing choices before the print types
  QString ColunaValor;           // the amount the total and the value range read
  PaginaClone Clone = PaginaClone::Mantida;
};
// Every kind in the chooser's order of codes (1, 2, 3, 4, 5, 6, 8).
const QList<DadosTipo>& TiposConta();
const DadosTipo& DadosDoTipoConta(TipoConta Tipo);

// The kind's clause on the current table ("(recpag.tipo='1' or recpag.tipo='A')")
// or the archive's ("(hstconta.tipo='3' or hstconta.tipo='C')"). A user without
// "cprverusuariologado" sees only his own rows: " and T.operador=:cprOperador"
// follows, its value added to Parametros.
QString ClausulaDoTipo(TipoConta Tipo, bool Arquivo, const SessaoFinanceiro& S, ParametrosSql& Parametros);
// The table of the view: "hstconta" in the archive view, else "recpag".
inline QString TabelaDaVista(bool Arquivo) { return Arquivo ? QStringLiteral("hstconta") : QStringLiteral("recpag"); }

// The default order of a kind (due date for 1, 2 and 5, issue date for the
// others), on the view's table.
QString OrdemPadraoDoTipo(TipoConta Tipo, bool Arquivo);
// True when the filter fields stay on a change to kind Novo: the previous
// clause holds one of the kind's family texts ("tipo=1", "tipo=3" ...).
bool FiltroMantido(const QString& ClausulaAnterior, TipoConta Novo);

// The three statements of a list (Algorithm of the list queries).
struct ConsultasLista {
  QString Agregado;  // "select count(T.recno),sum(amount) from ..." over the rows of the list
  QString Lista;     // the rows, in order, with the limit
  ParametrosSql Parametros;
  QString OrdemLista;  // the order the list used (grouping marked rows changes it)
  int ColunaOrdem = -1;  // the column the grouping highlights (-1: unchanged)
};
struct PedidoLista {
  TipoConta Tipo = TipoConta::Nenhum;
  bool Arquivo = false;
  QString Clausula, Juncoes, Condicoes;
  ParametrosSql Parametros;
  QString Ordem;  // the order expression (a column of the view, "recpag.x")
  bool Decrescente = false, Primeiros50 = false, AgruparMarcados = false;
};
// The rows of a list are those of the table matching the clause and the
// conditions; with joins they are taken through the table's own key, so each
// row comes once, the list stays writable, and the count and total cover
// exactly the rows listed.
ConsultasLista MontaConsultasLista(const PedidoLista& P);
// The condition of the rows of the list on its own table, for a statement that
// changes them ("T.recno in (...)" through a derived table when the filter joins).
QString CondicaoDasLinhas(const PedidoLista& P);

// The caption: "Histórico de " in the archive view, the kind's text, then
// " Nenhum Evento" or "N Eventos ( R$ total )", and the 50-rows notice.
QString TituloFormulario(TipoConta Tipo, bool Arquivo, qint64 Quantidade, Currency Total, const QString& Simbolo,
                         bool Primeiros50);
// The total as the caption shows it ("1.500,00", "0,00").
QString TextoTotalLista(Currency Total);
// The status bar's notice of a plan of accounts entered before its result centre;
// it goes once the entry has its centre.
QString AvisoCentroAntesDoPlano();

// A row as the grid paints it.
struct LinhaGradeConta {
  QString Tipo;       // recpag.tipo of the row
  QDate Vencimento;   // due date (invalid when none)
  QDate Pagamento;    // pay date (invalid when none)
  double ValorReal = 0;
  bool Marcada = false;  // its recno is in the program's mark list
};
struct CoresCelula {
  TColor Fundo = clWindow;
  TColor Fonte = clBlack;
  bool Padrao = true;  // the grid's own colours
};
// The colours of a row on the list of kind Tipo (rules 1 to 5 of the drawing).
CoresCelula CoresDaLinha(TipoConta Tipo, const LinhaGradeConta& L, const QDate& Hoje, bool MarcasVazias);
// The colours of one cell: the row's, then silver for a read-only field, then
// yellow for the selected and focused cell.
CoresCelula CoresDaCelula(const CoresCelula& Linha, bool SoLeitura, bool SelecionadaComFoco);

// The widths of the visible columns, in order: percentages of the grid's width
// by position and kind; a column never narrower than the first width it took
// (Memoria: the width remembered per column, 0 for none yet; updated).
QList<int> LargurasColunasConta(TipoConta Tipo, int LarguraGrade, const QList<int>& Atuais, QList<int>& Memoria);
// The index of the last visible column whose field name occurs in CampoOrdem
// (both in capitals); -1 when none.
int ColunaDoCampoOrdem(const QStringList& CamposVisiveis, const QString& CampoOrdem);

// A click on a column title: the order expression and the field that
// highlights. The two calculated columns order by the due date. Refused
// (empty) for a name that is no column of the list.
struct OrdemTituloConta {
  QString OrdemLista;  // "recpag.Cliente"
  QString CampoOrdem;  // "Cliente"
  int ColunaOrdem = -1;  // -1: the column clicked
};
OrdemTituloConta OrdemDoTitulo(const QString& Campo, bool Arquivo, const QStringList& ColunasDaLista);

// The transfer and due notices of a row as the list moves (panel 3): empty
// when none applies (the panel keeps its text).
QString AvisoDaLinha(TipoConta Lista, const QString& TipoLinha, double ValorPrevisto, double ValorReal,
                     const QDate& Vencimento, const QDate& Pagamento, const QDate& Hoje);

// The corrected value of an entry (fine once, interest per day) and the days
// overdue shown.
struct TermosCliente {
  bool Encontrado = false;
  double Juros = 0, Multa = 0;
  int DiasJuros = 0;
};
// An amount with its fine (percent, once) and its interest (percent a day, for
// Dias days), rounded once at the cent, half a cent above: 101,00 a day late at
// 2 % and 0,5 % is 103,525 and 103,53.
Currency ValorComMultaEJuros(Currency Valor, int Dias, double Multa, double Juros);
struct ValorCorrigido {
  int Dias = 0;
  double Corrigido = 0;
};
// Without a filter the settings' fine and interest; with one the
// counterparty's terms (grace days, and its own rates when they add above 0).
ValorCorrigido CorrigeValor(double Previsto, const QDate& Vencimento, const QDate& Hoje, double Multa, double Juros,
                            bool ComFiltro, const TermosCliente& Termos);

// The statements of the re-sorting on close: open kinds with a payment (a pay
// date and a paid amount) become settled, settled ones without both become
// open, the legacy letters become codes, and a written-off receivable that
// received something leaves kind 8 (received when paid in full). The "P"
// letters of kind 8 are left. One run leaves nothing a second run would move.
QStringList ComandosTranslacao();
// The statement that clears the grouping marks of the rows Recnos, the marks
// of one workstation, their numbers bound into Parametros; empty when there
// is none. Another workstation's marked rows are not among them and keep
// their mark.
QString ComandoLimpaAgrupamento(const QList<qint64>& Recnos, ParametrosSql& Parametros);
// The grouping mark of an entry is the leading "Z" of its anexado, the stamps
// after it (a difference posted, "D") stay through a mark and its removal:
// the condition of a marked row, the assignments that put and take the mark,
// and the stamps of an anexado as read, without the mark.
// (The condition of a marked row is ComMarcaAgrupamentoSql, in
// common/UntFuncoesGenericas_Financeiro.h.)
QString PoeMarcaAgrupamentoSql();
QString TiraMarcaAgrupamentoSql();
QString CarimbosDoAnexado(const QString& Anexado);
// The assignments of a difference's stamp, composed from anexado as stored:
// one posted adds a "D" to the stamps; one declined makes the stamps "D". The
// grouping mark in front stays in both.
QString AcrescentaCarimboDiferencaSql();
// anexado holds 5 characters. The stamps keep the grouping mark's room: a
// difference's "D" goes on only while the stamps hold at most 3, and a mark
// goes in front of at most 4.
inline constexpr int kLarguraAnexado = 5;
bool CabeCarimboDiferenca(const QString& Anexado);
bool CabeMarcaAgrupamento(const QString& Anexado);
QString CarimboDiferencaRecusadaSql();

// The picture set of the filter button: "\btn\control\" + kind word + "FiltroOn"/"FiltroOff".
QString FiguraFiltro(TipoConta Tipo, bool Ligado);
// The hint of the filter button.
inline QString DicaFiltro(bool Ligado) {
  return Ligado ? QStringLiteral("Filtro ativo") : QStringLiteral("Filtrar Lançamento");
}

// The document of a row's scanned file: a plain file name (no folder part, no
// ".."); empty when it is not one.
QString NomeDocFtp(const QString& DocFtp);

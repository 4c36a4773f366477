#pragma once
// Text conventions and data access shared by the till's print layouts: columns,
// centring, plain letters, money, and first-row reads of the stored document.
#include <QMap>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "app/core/SessaoCaixa.h"
#include "platform/KvBancoQuery.h"
#include "reports/RegistroConsulta.h"

class TZConnection;

namespace recibo {

// The printer's control characters the receipts embed, and the left margin of
// the narrow counter receipts.
inline const QChar SO(0x0E), SI(0x0F), DC2(0x12), DC4(0x14), ESC(0x1B);
inline const QString M15(15, QLatin1Char(' '));

// The first n characters, then blanks up to n.
QString Esq(const QString& t, int n);
// Blanks to make up n characters, then the text (a longer text is not cut).
QString Dir(const QString& t, int n);
// The first w characters centred in w.
QString Centro(const QString& t, int w);
// The whole text centred in w (nothing added when it is w long or longer).
QString CentroInteiro(const QString& t, int w);
// Accents and apostrophes off, left blanks trimmed.
QString Plano(const QString& t);
// Money with two decimals ("1.234,50"): the cents are never dropped.
QString Din(double v);
// A quantity as text with the decimal comma ("2,5").
QString Qtd(double v);
// An amount of the work table counts when, rounded to cents, it exceeds 0.001.
bool Presente(double v);
QString Rep(QChar c, int n);
// Net unit price of an item line: its total (net of the item's discount) over
// its quantity, so that quantity x unit price gives the line; the stored unit
// price for a quantity of 0.
double Unitario(double total, double qtde, double precovenda);
// The blank lines before and after a gourmet note, voucher or ticket: the
// heading or foot lines of the settings, one at least, and one more.
inline int LinhasTopo(const ConfiguracaoCaixa& C) { return std::max(1, C.gourmetqtdelinhastopo) + 1; }
inline int LinhasRodape(const ConfiguracaoCaixa& C) { return std::max(1, C.gourmetqtdelinhasRodape) + 1; }
// True when the form of payment needs a signed debt acknowledgement.
bool PedeReconhecimento(const QString& forma, const QString& formasComprovante);

// The program's shared and local databases (the local one is the shared one in
// cloud mode), for the prints and reports off the till's road; the till's prints
// work on their session's (SessaoCaixa::Rede and Local).
TZConnection* Rede();
TZConnection* Local();

// Runs a statement on the work tables of the session's workstation (its Local
// connection): once, and a failure raises the server's error, so that nothing
// that follows runs on work rows left as they were.
void ExecutaNaEstacao(const SessaoCaixa& Sessao, const QString& Sql);

// The first row of a select, column names in lower case; empty when none.
using Registro = RegistroConsulta;

// The customer (fantasia) or seller (nome) a document of one company names,
// bound to :nome and :empresa (ParteDoDocumento): that company's row, else the
// first entered of the name, since another shop's party may bear it too.
QString SqlClienteDoDocumento(const QString& Colunas = QStringLiteral("*"));
QString SqlVendedorDoDocumento();
ParametrosSql ParteDoDocumento(const QString& Nome, const QString& Empresa);
Registro ClienteDoDocumento(const SessaoCaixa& Sessao, const QString& Fantasia, const QString& Empresa,
                            const QString& Colunas = QStringLiteral("*"));
// The same customer's whole row opened in Destino (a note's dataset).
void AbreClienteDoDocumento(TZQuery* Destino, const SessaoCaixa& Sessao, const QString& Fantasia,
                            const QString& Empresa);

// A column of the session's workstation settings row (configgrl<machine>).
QString ConfigMaquina(const SessaoCaixa& Sessao, const QString& coluna);
// The session's workstation sale header work table (cfbalcao<machine>) and its row.
QString TabelaBalcao(const SessaoCaixa& Sessao);
Registro Balcao(const SessaoCaixa& Sessao);
// A title by the origin word: "caixa" the setting TituloCaixa, "balcao"
// Titulobalcao (any case), any other word is itself the title.
QString TituloDeOrigem(const SessaoCaixa& Sessao, const QString& origem);
// The same for the program's workstation (the screens off the till's road).
QString ConfigMaquina(const QString& coluna);
Registro Balcao();
QString TituloDeOrigem(const QString& origem);

// Field values of the current row of a dataset (empty or 0 when the dataset is
// closed, at its end or without the column).
QString Txt(const TDataSet& q, const QString& campo);
double Num(const TDataSet& q, const QString& campo);
QString Data(const TDataSet& q, const QString& campo);  // dd/mm/yyyy

// The current line of a document's items is one of its own goods: not one given
// back ("D" at the till, "T" on a counter note sent to the till, "X" stored with
// the sale) nor one removed from the stored document ("R"); a line of no kind
// counts as sold. The notes' sums of lines (discounts, goods, weight) take only
// these.
bool LinhaPropriaDaNota(const TDataSet& Itens);
// The same as a condition on the items' column tipo.
inline const QString CondicaoLinhaPropriaDaNota = QStringLiteral("coalesce(tipo,'') not in ('D','T','X','R')");
// The current line is goods given back, which a note marks as an exchange: a
// stored sale's carries "[Troca]" in its detail; a counter note's, not yet
// stored, only its kind ("T" or "D").
bool LinhaDevolvidaNaNota(const TDataSet& Itens);
// The lines a receipt lists of the item table TabDet: every one but those
// removed from the stored document ("R"), which it no longer sold, and in a
// counter note sent to the till (ittrans) also the items removed at the counter
// ("E"), which its total leaves out as well (the goods given back are listed as
// such).
inline QString CondicaoLinhaNaoRetirada(const QString& TabDet) {
  return TabDet.compare(QLatin1String("ittrans"), Qt::CaseInsensitive) == 0
             ? QStringLiteral("coalesce(tipo,'') not in ('R','E')")
             : QStringLiteral("coalesce(tipo,'')<>'R'");
}

// The header's discount of the header table TabCab, read as the column
// descontototal: a counter note sent to the till (transito) keeps it in
// desconto, its descontototal never written.
inline QString DescontoDoCabecalhoSql(const QString& TabCab) {
  return TabCab.compare(QLatin1String("transito"), Qt::CaseInsensitive) == 0
             ? QStringLiteral("desconto as descontototal")
             : QStringLiteral("descontototal");
}

}  // namespace recibo

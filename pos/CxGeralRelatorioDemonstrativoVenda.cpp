/*
 * Builds the sales statement of a period as lines of text and prints them as a report.
 * Demonstrativo reads the cash movements, the sales and the receivables, gathers the lines of
 * seven sections in memory while adding up the totals, and writes them to the workstation's work
 * table in one go at the end. MontaDemonstrativoVenda runs that collection, then opens the table
 * ordered by section and previews it through TDemonstrativoVenda, whose detail band prints one
 * stored line per row. The sections are collected in another order than they print, because the
 * summary, printed first, needs the totals of the others.
 */
#include "pos/CxGeralRelatorioDemonstrativoVenda.h"

#include <QStringList>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprArqRegras.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "reports/LayoutRelatorio.h"

namespace {

using sqltexto::q;
// Pads but does not cut: a longer text pushes the columns after it to the right, so callers
// shorten names with left() first.
QString padDemonstrativo(const QString& t, int n) { return t.leftJustified(n, u' '); }
QString right(const QString& t, int n) { return t.rightJustified(n, u' '); }
QString valorDemonstrativo(double v, int precisao) { return FloatToStrF(v, TFloatFormat::ffNumber, precisao, 2); }
QString conta(int n) { return CompletaZeros(n, 6); }
QString brancosDemonstrativo(int n) { return QString(std::max(0, n), u' '); }

// One table per workstation, so statements run at two of them do not mix their lines.
QString tabelaDemonstrativo(const SessaoCaixa& S) { return QStringLiteral("tempfimdia") + S.Maquina; }

// The heading of section n stands at index n-1, and n is also the Tipo its lines are stored under.
// Reordering the list means renumbering the sections.
const char* const Cabecalhos[] = {"-- Resumo Geral ---------------------------------------------------------------",
                                  "-- Despesas Efetuadas pelo Caixa ----------------------------------------------",
                                  "-- Tipos de Recebimento -------------------------------------------------------",
                                  "-- Detalhe do Recebimento do Caixa --------------------------------------------",
                                  "-- Recebimentos Pendentes -----------------------------------------------------",
                                  "-- Vendas que Tiveram Desconto ------------------------------------------------",
                                  "-- Vendas Canceladas ----------------------------------------------------------"};

class Demonstrativo {
public:
  Demonstrativo(const SessaoCaixa& s, const FiltroRelatorioCaixa& f, const ProgressoRelatorio& e,
                const ProgressoRelatorio& l)
      : s_(s), f_(f), etapa_(e), linhas_(l) {}

  // The work table is emptied first so that no line of an earlier run stays. The movements are
  // read once from the database and walked by recebimentos, despesas and detalhe, each starting
  // with First(). resumo must come after the sections that fill the totals, and grava last, since
  // nothing reaches the table before it.
  void executa() {
    LimpaTabela(tabelaDemonstrativo(s_), QStringLiteral("Tmp"));
    QStringList selecao;
    // A period typed to the minute takes the movements by their moment, its last
    // minute whole, as the other till reports of a period do; a bare date, the day.
    for (const QString& limite : {LimiteDoPeriodoSql(QStringLiteral("dataemissao"), QStringLiteral("DataHoraEmissao"),
                                                     f_.Inicio, false),
                                  LimiteDoPeriodoSql(QStringLiteral("dataemissao"), QStringLiteral("DataHoraEmissao"),
                                                     f_.Fim, true)})
      if (!limite.isEmpty()) selecao << limite;
    if (!f_.Empresa.isEmpty()) selecao << QStringLiteral("empresa=") + q(f_.Empresa);
    if (!f_.Caixa.isEmpty()) selecao << QStringLiteral("NumeroCaixa=") + q(f_.Caixa);
    if (!f_.Operador.isEmpty()) selecao << QStringLiteral("Operador=") + q(f_.Operador);
    // The change handed back ("( - ) Troco") is read too: it comes off the line
    // of the form it left in, and is no expense (the sales are counted by their
    // totals, already net of it). A change voucher given holds no money of the
    // till and is neither.
    TZQuery mov;
    // Without limits the 1=1 keeps the where clause valid for the condition appended after it.
    AbreConsulta(&mov, s_.Rede,
                 QStringLiteral("select * from caixa where ") +
                     (selecao.isEmpty() ? QStringLiteral("1=1") : selecao.join(QStringLiteral(" and "))) +
                     ForaDosValesTrocaDados());
    etapa(1);
    recebimentos(mov);
    etapa(2);
    despesas(mov);
    etapa(3);
    vendas();
    etapa(5);
    pendentes();
    etapa(6);
    detalhe(mov);
    etapa(7);
    resumo();
    grava();
  }

private:
  // The number just marks the place in the code; the callback gets none and may be unset. Step 4
  // is raised inside vendas, between its two sections.
  void etapa(int) {
    if (etapa_.Avanca) etapa_.Avanca();
  }
  void linha(const char* tipo, const QString& texto, const QString& forma = QString(), double v = 0) {
    // These lines leave Forma empty, so in the final order by Tipo and Forma they fall back on
    // recno, while the receipt kinds of section 3 sort by their form, below the heading.
    linhas__.push_back({QString::fromLatin1(tipo), forma, v, texto});
  }
  void cabecalho(int secao) {
    // The temporary text of the number lives until the call ends, which is enough because linha
    // copies it.
    linha(QByteArray::number(secao).constData(), QString::fromLatin1(Cabecalhos[secao - 1]));
  }

  // A receipt-kind line grows by v (written when missing). The line of a key is
  // found as the database compares it ("CARTAO" and "Cartão " are one line,
  // named as first met).
  void tipo(const QString& chave, double v, bool soSeFaltar = false) {
    // Grupo gives the index of the key's group. A new key gets the next free index, equal to the
    // size of linhasTipo_, so the two must grow together, one entry per group.
    const int g = tipos_.Grupo(chave);
    if (g == int(linhasTipo_.size())) {
      // The position is kept rather than a pointer: linhas__ goes on growing and may move its
      // elements in memory.
      linhasTipo_.push_back(linhas__.size());
      linhas__.push_back({QStringLiteral("3"), chave, 0, QString()});
    } else if (soSeFaltar) {
      // An opening balance starts a line when its key has none yet and leaves an existing one
      // unchanged.
      return;
    }
    Linha& l = linhas__[linhasTipo_[size_t(g)]];
    l.valor += v;
    // The text is rebuilt from the running value at each movement, so the last one leaves the
    // final amount. Valor and the printed text must change together.
    l.texto = padDemonstrativo(l.forma, 40) + QStringLiteral("   ") + right(valorDemonstrativo(l.valor, 10), 10);
  }

  void recebimentos(TZQuery& mov) {
    cabecalho(3);
    if (linhas_.Maximo) linhas_.Maximo(mov.RecordCount());
    for (mov.First(); !mov.Eof(); mov.Next()) {
      // Advances before the tests, so skipped movements count towards the maximum given above and
      // the progress can reach its end.
      if (linhas_.Avanca) linhas_.Avanca();
      if (recibo::Txt(mov, QStringLiteral("Documento")).startsWith(u"CV -")) continue;
      const QString forma = recibo::Txt(mov, QStringLiteral("FormaPagamento"));
      const QString vendedor = recibo::Txt(mov, QStringLiteral("Vendedor"));
      const double v = recibo::Num(mov, QStringLiteral("Valor"));
      // The form is compared with its leading blank. That same blank keeps the opening balance out
      // of the tests by sign further down, which would otherwise add it to a receipt line a second
      // time.
      if (forma == u" CAIXA INICIAL") {
        abertura_ += v;
        tipo(vendedor, v, true);
      }
      if (forma.startsWith(u"( # )")) troca_ += v;
      // The tests are not exclusive: a negative exchange enters troca_ and also comes off a
      // receipt line. Money going out is keyed by Vendedor, where the change carries the form it
      // left in. A sale of 40 paid with 50 in DINHEIRO, with 10 of change, leaves that line at 50
      // - 10 = 40.
      if (v < 0 && !forma.startsWith(u' ')) tipo(vendedor, v);
      // Plain forms are the sales' receipts and are keyed by their own name; those opening with a
      // bracket are till entries, of which the "( + )" ones are keyed by Vendedor below.
      if (v > 0 && !forma.startsWith(u'(') && !forma.startsWith(u' ')) tipo(forma, v);
      if (v > 0 && forma.startsWith(u"( + )")) {
        entradas_ += v;
        tipo(vendedor, v);
      }
    }
  }

  void despesas(TZQuery& mov) {
    cabecalho(2);
    for (mov.First(); !mov.Eof(); mov.Next()) {
      const QString forma = recibo::Txt(mov, QStringLiteral("FormaPagamento"));
      if (recibo::Txt(mov, QStringLiteral("Documento")).startsWith(u"CV -") || !forma.startsWith(u"( - )") ||
          forma == u"( - ) Troco")
        continue;
      const double v = recibo::Num(mov, QStringLiteral("Valor"));
      despesas_ += v;
      // mid(6) drops the mark "( - ) " in front: "( - ) Luz" prints as Luz. The movement is
      // negative, so the sign is turned to print the expense as a positive amount.
      linha("2",
            padDemonstrativo(forma.mid(6, 40), 40) + QStringLiteral("   ") + right(valorDemonstrativo(-v, 10), 10));
    }
    // The sum was kept negative during the loop. From here on it is positive, as resumo subtracts
    // it: -30 and -20 become 50.
    despesas_ = -despesas_;
  }

  // The heading shared by sections 6 and 7; its columns follow the widths of linhaVenda, so the
  // two change together.
  QString colunasVenda() const {
    return QStringLiteral("  Numero   -     Cliente      -Vendedor-  Data  -") + SimboloMoeda +
           QStringLiteral(" Bruto-  Desconto  - ") + SimboloMoeda + QStringLiteral(" Liq.");
  }
  // The number is an argument because a cancelled sale shows its Placa in that column and a
  // discounted one its Numero. Total is net of the discount: 90 with a discount of 10 prints 100
  // gross and 10 %. A gross of zero or less prints 0 %, which avoids the division by zero.
  static QString linhaVenda(const QString& numero, const TDataSet& v) {
    const double total = recibo::Num(v, QStringLiteral("Total"));
    const double desconto = recibo::Num(v, QStringLiteral("DescontoTotal"));
    const double bruto = total + desconto;
    const double pct = bruto > 0 ? desconto * 100 / bruto : 0;
    return numero + u'-' + padDemonstrativo(recibo::Txt(v, QStringLiteral("Cliente")).left(18), 18) + u'-' +
           padDemonstrativo(recibo::Txt(v, QStringLiteral("Vendedor")).left(8), 8) + u'-' +
           recibo::Data(v, QStringLiteral("Data")) + u'-' + right(valorDemonstrativo(bruto, 8), 8) + u'-' +
           right(valorDemonstrativo(pct, 5), 5) + u'%' + right(valorDemonstrativo(desconto, 6), 6) + u'-' +
           right(valorDemonstrativo(total, 8), 8);
  }
  // The percentage comes from the sums, not from an average of the lines: 10 off 100 and 1 off 900
  // give 11 of 1000, or 1.1 %. The callers choose espacos to make up for the length of their label
  // (20 + 18 and 19 + 19), so the amounts start in the same column.
  static QString linhaTotal(const QString& inicio, int n, int espacos, double bruto, double desconto, double liquido) {
    const double pct = bruto > 0 ? desconto * 100 / bruto : 0;
    return inicio + conta(n) + brancosDemonstrativo(espacos) + right(valorDemonstrativo(bruto, 10), 10) + u'-' +
           right(valorDemonstrativo(pct, 5), 5) + u'%' + right(valorDemonstrativo(desconto, 7), 7) + u'-' +
           right(valorDemonstrativo(liquido, 10), 10);
  }

  void vendas() {
    TZQuery v;
    // The sales of the same span: a sale carries the moment it was stored
    // (emissao); one without it is taken by its day.
    // A cancelled document is a cancelled sale when it was one of the till's
    // sales: a purchase, a consigned sale, an order or a quotation cancelled at
    // the workstation is marked "C" as well.
    AbreConsulta(&v, s_.Rede,
                 QStringLiteral("select *,coalesce(") + CanceladaDoCaixaSql(QStringLiteral("venda"), false) +
                     QStringLiteral(",0) as kvvendadocaixa from venda where ") +
                     PeriodoDoRelatorioSql(QStringLiteral("data"), MomentoDaVendaSql(), f_.Inicio, f_.Fim, true) +
                     QStringLiteral(" order by data"));
    const QString caixa = f_.Caixa.trimmed();
    // Till and company are tested here and not in the query. A sale belongs to the till when the
    // two characters after the slash of its number name it (VN-00000001/a0 gives a0) or when its
    // maquina does; an empty filter lets every sale pass.
    const auto participa = [&](const TDataSet& d) {
      const QString numero = recibo::Txt(d, QStringLiteral("Numero"));
      const bool doCaixa = caixa.isEmpty() || IgualComoBanco(numero.mid(12, 2), caixa) ||
                           IgualComoBanco(recibo::Txt(d, QStringLiteral("maquina")), caixa);
      return doCaixa &&
             (f_.Empresa.trimmed().isEmpty() || IgualComoBanco(recibo::Txt(d, QStringLiteral("Empresa")), f_.Empresa));
    };
    cabecalho(7);
    linha("7", colunasVenda());
    int n = 0;
    double bruto = 0, desconto = 0, liquido = 0;
    // First pass, the cancelled sales. The coalesce in the query turns a null mark into 0, so such
    // a document is left out like one that was no sale of the till.
    for (v.First(); !v.Eof(); v.Next()) {
      if (!participa(v) || recibo::Txt(v, QStringLiteral("Tipo")) != u"C" ||
          recibo::Num(v, QStringLiteral("kvvendadocaixa")) == 0)
        continue;
      ++n;
      bruto += recibo::Num(v, QStringLiteral("Total")) + recibo::Num(v, QStringLiteral("DescontoTotal"));
      desconto += recibo::Num(v, QStringLiteral("DescontoTotal"));
      liquido += recibo::Num(v, QStringLiteral("Total"));
      linha("7", linhaVenda(recibo::Txt(v, QStringLiteral("Placa")), v));
      linha("7", recibo::Txt(v, QStringLiteral("Observacao")).left(80));
    }
    linha("7", linhaTotal(QStringLiteral("Vendas Canceladas = "), n, 18, bruto, desconto, liquido));
    etapa(4);
    cabecalho(6);
    linha("6", colunasVenda());
    // The same counters serve the second pass, so they go back to zero before the sales of Tipo 1
    // are read.
    n = 0;
    bruto = desconto = liquido = 0;
    for (v.First(); !v.Eof(); v.Next()) {
      if (!participa(v) || recibo::Txt(v, QStringLiteral("Tipo")) != u"1") continue;
      const double d = recibo::Num(v, QStringLiteral("DescontoTotal"));
      const double t = recibo::Num(v, QStringLiteral("Total"));
      // Added before sales without discount are skipped: the summary needs the gross of all of
      // them, the section just the discounted ones. A sale of 100 and one of 90 with 10 off give
      // 200 here and 100 in the section's total.
      brutoVendas_ += t + d;
      if (d <= 0) continue;
      ++n;
      desconto += d;
      bruto += t + d;
      liquido += t;
      linha("6", linhaVenda(recibo::Txt(v, QStringLiteral("Numero")), v));
    }
    descontos_ = desconto;
    linha("6", linhaTotal(QStringLiteral("Numero de Vendas = "), n, 19, bruto, desconto, liquido));
  }

  void pendentes() {
    TZQuery r;
    // left(10) cuts the time from a limit typed to the minute, so the receivables are taken by
    // whole days even when the sales are taken by the moment.
    AbreConsulta(&r, s_.Rede,
                 QStringLiteral("select recno,empresa,documento,anexado,maquina,tipo,formapagamento,valorprevisto,"
                                "cliente,datavencimento,datadocumento from recpag where DataDocumento>=") +
                     DataSql(f_.Inicio.left(10)) + QStringLiteral(" and DataDocumento<=") + DataSql(f_.Fim.left(10)) +
                     QStringLiteral(" order by DataDocumento"));
    cabecalho(5);
    linha("5", QStringLiteral("    Numero    -        Cliente         - Forma Pag - Emiss  - Venci. - ") +
                   SimboloMoeda + QStringLiteral(" Valor "));
    const QString caixa = f_.Caixa.trimmed();
    int n = 0;
    double total = 0;
    for (r.First(); !r.Eof(); r.Next()) {
      const QString documento = recibo::Txt(r, QStringLiteral("documento"));
      const QString forma = recibo::Txt(r, QStringLiteral("formapagamento"));
      if (!f_.Empresa.trimmed().isEmpty() && !IgualComoBanco(recibo::Txt(r, QStringLiteral("empresa")), f_.Empresa))
        continue;
      // The till of a document stands in its number where the sales' test reads
      // it (VN-00000001/a0): the digits before it belong to the number. The
      // till a settlement stamped in anexado is read behind the accounts list's
      // grouping mark: a marked entry stays its till's, and a mark in front of
      // another stamp ("ZD") names no till.
      if (!caixa.isEmpty() && !IgualComoBanco(documento.mid(12, 2), caixa) &&
          !IgualComoBanco(CarimbosDoAnexado(recibo::Txt(r, QStringLiteral("anexado"))), caixa) &&
          !IgualComoBanco(recibo::Txt(r, QStringLiteral("maquina")), caixa))
        continue;
      // What is pending are the entries of tipo 2, and card forms are left out by the word CARTÃO
      // in their name. The amount added is the one expected, valorprevisto.
      if (recibo::Txt(r, QStringLiteral("tipo")) != u"2" || forma.contains(QStringLiteral("CARTÃO"))) continue;
      ++n;
      const double v = recibo::Num(r, QStringLiteral("valorprevisto"));
      total += v;
      linha("5", documento + u'-' + padDemonstrativo(recibo::Txt(r, QStringLiteral("cliente")).left(23), 23) + u'-' +
                     padDemonstrativo(forma.left(11), 11) + u'-' + recibo::Data(r, QStringLiteral("datadocumento")) +
                     u'-' + recibo::Data(r, QStringLiteral("datavencimento")) + u'-' +
                     right(valorDemonstrativo(v, 10), 10));
    }
    linha("5", QStringLiteral("Numero Pendencias = ") + conta(n) + brancosDemonstrativo(43) +
                   right(valorDemonstrativo(total, 10), 10));
  }

  void detalhe(TZQuery& mov) {
    cabecalho(4);
    linha("4", QStringLiteral("    Numero     -              Cliente                   -  Emissao -   ") +
                   SimboloMoeda + QStringLiteral(" Valor   "));
    int n = 0;
    double total = 0;
    for (mov.First(); !mov.Eof(); mov.Next()) {
      const QString forma = recibo::Txt(mov, QStringLiteral("FormaPagamento"));
      // Third walk over the movements, for the entries marked "( +"; the form is printed with its
      // mark.
      if (!forma.startsWith(u"( +")) continue;
      const double v = recibo::Num(mov, QStringLiteral("Valor"));
      ++n;
      total += v;
      // The blanks complete the form to 40 columns: one of 30 characters gets 10. The length is
      // counted up to 36, so at least 4 blanks stand before the dash.
      linha("4", recibo::Txt(mov, QStringLiteral("NumeroDocumento")) + QStringLiteral(" -") + forma +
                     brancosDemonstrativo(40 - static_cast<int>(forma.left(36).size())) + QStringLiteral("- ") +
                     recibo::Data(mov, QStringLiteral("DataEmissao")) + QStringLiteral(" -") +
                     right(valorDemonstrativo(v, 10), 11));
    }
    linha("4", QStringLiteral("Qtde  Recebimento = ") + conta(n) + brancosDemonstrativo(43) +
                   right(valorDemonstrativo(total, 10), 10));
  }

  void resumo() {
    cabecalho(1);
    // The balance is opening + gross sales + entries - expenses - discounts: 100 + 500 + 20 - 30 -
    // 10 = 580. Exchanges are shown with (#) and do not enter it. The gross includes the
    // discounts, so they are taken off here once.
    const std::pair<const char*, double> itens[] = {
        {"Saldo Inicial do Caixa    (+)", abertura_},
        {"Total Bruto das Venda     (+)", brutoVendas_},
        {"Entradas Diversas         (+)", entradas_},
        {"Descontos                 (-)", descontos_},
        {"Devolução / Troca         (#)", troca_},
        {"Despesas                  (-)", despesas_},
        {"Saldo Liquido do Caixa    (=)", abertura_ + brutoVendas_ + entradas_ - despesas_ - descontos_}};
    // The labels hold accented letters and are read as UTF-8, unlike the plain headings, which go
    // through fromLatin1.
    for (const auto& [rotulo, v] : itens) linha("1", QString::fromUtf8(rotulo) + right(valorDemonstrativo(v, 10), 10));
  }

  void grava() {
    QStringList l;
    for (const Linha& x : linhas__)
      l << u'(' + q(x.tipo) + u',' + q(x.forma) + u',' + NumeroSql(x.valor) + u',' + q(x.texto) + u')';
    // Inserts up to 500 rows per statement to bound its length: 1200 lines go as 500, 500 and 200.
    // The lines are written in the order they were collected, which the report's final sort by
    // recno counts on.
    for (int i = 0; i < l.size(); i += 500)
      ExecutaSqlTmp(QStringLiteral("insert into ") + tabelaDemonstrativo(s_) +
                    QStringLiteral(" (Tipo,Forma,Valor,Totalizador) values ") + l.mid(i, 500).join(u','));
  }

  // Filled by position in linha and tipo, so the order of these fields must stay: section, form,
  // amount, printed text.
  struct Linha {
    QString tipo, forma;
    double valor;
    QString texto;
  };
  // References, not copies: the session, the filter and the two progress objects must outlive this
  // object.
  const SessaoCaixa& s_;
  const FiltroRelatorioCaixa& f_;
  const ProgressoRelatorio& etapa_;
  const ProgressoRelatorio& linhas_;
  std::vector<Linha> linhas__;
  GruposComoBanco tipos_;
  std::vector<size_t> linhasTipo_;  // the line of each receipt kind
  // Running totals for resumo. They start at zero and are never reset, so an object serves for one
  // executa.
  double abertura_ = 0, troca_ = 0, entradas_ = 0, despesas_ = 0, brutoVendas_ = 0, descontos_ = 0;
};

}  // namespace

void ColetaDemonstrativoVenda(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                              const ProgressoRelatorio& Etapa, const ProgressoRelatorio& Linhas) {
  // The temporary lives until executa returns, so the references it holds stay valid throughout.
  Demonstrativo(Sessao, Filtro, Etapa, Linhas).executa();
}

// Lays out the page and fills the heading from the filter; no rows are read here.
// MontaDemonstrativoVenda opens FimDia once the form exists.
TDemonstrativoVenda::TDemonstrativoVenda(const FiltroRelatorioCaixa& f)
    : Relatorio(std::make_unique<TRLReport>(QStringLiteral("DemonstrativoVenda"))) {
  using namespace prgen;
  TRLReport* r = Relatorio.get();
  r->Title = QStringLiteral("Demonstrativo de Vendas");
  r->Margins = {10, 10, 10, 10};
  r->DataSource = &DsFimDia;
  auto* cab = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  cab->Height = 48;
  EmpresaVenda =
      rotulo(cab, QStringLiteral("EmpresaVenda"), QStringLiteral("Demonstrativo de Vendas"), 0, 2, 220, 12, true);
  EmpresaVenda->Font.Italico = EmpresaVenda->Font.Sublinhado = true;
  rotulo(cab, QStringLiteral("LbDe"), QStringLiteral("De:"), 230, 6, 20, 8);
  DataInicio = rotulo(cab, QStringLiteral("DataInicio"), f.Inicio, 252, 6, 100, 8);
  rotulo(cab, QStringLiteral("LbA"), QStringLiteral("a"), 354, 6, 10, 8);
  DataFim = rotulo(cab, QStringLiteral("DataFim"), f.Fim, 366, 6, 100, 8);
  rotulo(cab, QStringLiteral("LbOperador"), QStringLiteral("Operador(a):"), 480, 6, 70, 8);
  Operador = rotulo(cab, QStringLiteral("Operador"), f.Operador.isEmpty() ? QStringLiteral("Todos") : f.Operador, 552,
                    6, 166, 8);
  Empresa = rotulo(cab, QStringLiteral("Empresa"), f.Empresa, 0, 24, 220, 9, true);
  Empresa->Font.Italico = true;
  rotulo(cab, QStringLiteral("LbEmissao"), QStringLiteral("Emissão:"), 230, 26, 50, 8);
  // The issue time comes from the server, not from the workstation's clock.
  Emissao = rotulo(cab, QStringLiteral("Emissao"), AgoraServidor().DataHoraTexto, 282, 26, 140, 8);
  rotulo(cab, QStringLiteral("LbCaixa"), QStringLiteral("Caixa:"), 480, 26, 40, 8);
  QrCaixa = rotulo(cab, QStringLiteral("QrCaixa"), f.Caixa.trimmed().isEmpty() ? QStringLiteral("Todos") : f.Caixa, 522,
                   26, 100, 8);
  linha(cab, QStringLiteral("LinhaCabecalho"), 44);
  auto* det = new TRLBand(r, btDetail, QStringLiteral("Detalhe"));
  det->Height = 14;
  Forma = campo(det, QStringLiteral("Forma"), &DsFimDia, QStringLiteral("Totalizador"), 0, 0, 718, 8);
  // The columns are made of blanks, so they line up just in a fixed-width font.
  Forma->SetFont(fonte(8, false, QStringLiteral("Fixedsys")));
}

void MontaDemonstrativoVenda(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                             const ProgressoRelatorio& Etapa, const ProgressoRelatorio& Linhas) {
  // Must finish before the query below is opened, as it empties and refills the table that query
  // reads.
  ColetaDemonstrativoVenda(Sessao, Filtro, Etapa, Linhas);
  // The preview may print the report again while it is open: the form lives
  // until the next statement.
  static std::unique_ptr<TDemonstrativoVenda> forma;
  // The new form is built first and only then is the previous one destroyed, along with its report
  // and query.
  forma = std::make_unique<TDemonstrativoVenda>(Filtro);
  // Tipo puts the sections in their printed order, 1 to 7. Within a section Forma comes next,
  // empty except in the receipt kinds, and recno keeps the remaining lines as they were written,
  // heading first.
  AbreConsulta(&forma->FimDia, EscolheConexao(Sessao.Tmp, Sessao.Rede),
               QStringLiteral("select recno,totalizador,tipo,forma from ") + tabelaDemonstrativo(Sessao) +
                   QStringLiteral(" order by Tipo,Forma,recno"));
  ImprimeVisualizaRelatorio(nullptr, forma->Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
}

/*
 * Gathers a till closing for a period into the workstation's work table and a set of summary
 * totals, then prints both. The collector reads the till movements once and walks them twice, for
 * payment forms and for sellers, then adds sales and service orders when the filter asks for them,
 * and writes its buffered rows at the end. A one-letter row type links the two halves: the query
 * sorts by it, and the print form picks each row's layout from it. The steps must run in order,
 * because forms, sellers and documents leave marks that later steps read.
 */
#include "pos/CxGeralRelatorioFechamentoCaixa.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/Dinheiro.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "reports/LayoutRelatorio.h"
#include "reports/PrGenRegras.h"

namespace {

using sqltexto::q;
using sqltexto::n;
// Built from the machine name, so each workstation fills and reads a table of its own; the
// collector and the final query must both take the name from here.
QString tabelaFechamento(const SessaoCaixa& S) { return QStringLiteral("tempfimdia") + S.Maquina; }

// Serves one run: rows and totals pile up in the members and executa() does not reset them, so a
// second call on the same object would add to the first.
class Fechamento {
public:
  Fechamento(const SessaoCaixa& s, const FiltroRelatorioCaixa& f, const ProgressoRelatorio& e,
             const ProgressoRelatorio& l)
      : s_(s), f_(f), etapa_(e), linhas_(l) {
    // The filter's user and company are normalised once here; the movement's own value goes
    // through the same two functions before it is compared. Changing one side without the other
    // would make rows stop matching.
    operador_ = TiraEspacos(MaiusculoSemAspas(f.Operador));
    caixa_ = f.Caixa.trimmed();
    empresa_ = TiraEspacos(MaiusculoSemAspas(f.Empresa));
  }

  // The rows of the period: a period typed to the minute takes them by their
  // moment, its last minute whole, as the other till reports of a period do (a
  // sale without a moment by its day); a bare date, the day.
  QString periodo(const QString& Dia, const QString& Momento, bool SemMomentoPeloDia) const {
    return PeriodoDoRelatorioSql(Dia, Momento, f_.Inicio, f_.Fim, SemMomentoPeloDia);
  }

  TotaisFechamentoCaixa executa() {
    // The table is emptied before anything is gathered, since grava() only inserts and rows left
    // from an earlier report would be printed with the new ones.
    LimpaTabela(tabelaFechamento(s_), QStringLiteral("Tmp"));
    if (etapa_.Maximo) etapa_.Maximo(4);
    TZQuery mov;
    // A change voucher given holds no money of the till: no form nor "Em Caixa" counts it.
    AbreConsulta(&mov, s_.Rede,
                 QStringLiteral("select * from caixa where ") + periodo(QStringLiteral("DataEmissao"),
                                                                        QStringLiteral("DataHoraEmissao"), false) +
                     condEmpresa() + ForaDosValesTrocaDados() + QStringLiteral(" order by DataEmissao,Documento"));
    // The count is of the movements read, before the user and till tests, because formas()
    // advances the progress for each row it visits, including those it then skips.
    if (linhas_.Maximo) linhas_.Maximo(mov.RecordCount());
    etapa(1);
    // formas() has to come before vendedores(): it guarantees at least one row and leaves its
    // index in marcaD_, which vendedores() falls back on when no seller sold anything.
    formas(mov);
    etapa(2);
    vendedores(mov);
    etapa(3);
    if (f_.Vendas) vendas();
    if (f_.Os) ordens();
    grava();
    return t_;
  }

private:
  // One row of the work table as column name to value text. A key that is absent is written as
  // null, while a text column present but empty is written as an empty string; numbers are stored
  // already in SQL form.
  struct Linha {
    QHash<QString, QString> v;
  };

  // Starts with " and ", so it must follow a condition already in the where clause; an empty
  // company adds nothing and takes all of them.
  QString condEmpresa() const {
    return f_.Empresa.isEmpty() ? QString() : QStringLiteral(" and empresa=") + q(f_.Empresa);
  }
  void etapa(int) {
    if (etapa_.Avanca) etapa_.Avanca();
  }
  // The user and till tests shared by the form and seller passes. Documents with these three
  // prefixes are rejected before either test, even when no user or till is chosen.
  bool usuarioECaixa(const TDataSet& d) const {
    const QString doc = recibo::Txt(d, QStringLiteral("Documento"));
    if (doc.startsWith(u"TR-") || doc.startsWith(u"CV(") || doc.startsWith(u"CV -")) return false;
    if (!operador_.isEmpty() && !IgualComoBanco(TiraEspacos(MaiusculoSemAspas(recibo::Txt(d, QStringLiteral("Operador")))), operador_))
      return false;
    return caixa_.isEmpty() || IgualComoBanco(recibo::Txt(d, QStringLiteral("NumeroCaixa")), caixa_);
  }
  // The rows of the kinds "C" and "E", found by their key as the report table's
  // key finds them: "CARTAO" and "Cartão " are one row, named as first met.
  struct Totais {
    GruposComoBanco grupos;
    std::vector<size_t> linhas;
  };
  // The total row of a kind and key grows by v (written when missing); it
  // becomes the last row touched.
  void soma(Totais& t, const char* tipo, const QString& chave, double v) {
    // A group number equal to the number of rows held means the key is new, so its row is created
    // now. This relies on groups being numbered from 0 in the order first met, each matched by one
    // entry in t.linhas.
    const int g = t.grupos.Grupo(chave);
    if (g == int(t.linhas.size())) {
      t.linhas.push_back(linhas__.size());
      Linha l;
      l.v[QStringLiteral("tipo")] = QString::fromLatin1(tipo);
      l.v[QStringLiteral("forma")] = chave;
      linhas__.push_back(l);
      valores_.push_back(0);
    }
    const size_t i = t.linhas[size_t(g)];
    valores_[i] += v;
    ultima_ = static_cast<int>(i);
  }

  // Adds each accepted movement to the row of its form, and money put in or taken out also to the
  // row of the form named in Vendedor. Such a movement is therefore in two rows but once in
  // EmCaixa: 200 put in under "( + )" with Vendedor "DINHEIRO" gives a 200 row of its own, raises
  // DINHEIRO by 200 and EmCaixa by 200. The printed rows are not meant to add up to EmCaixa.
  void formas(TZQuery& mov) {
    for (mov.First(); !mov.Eof(); mov.Next()) {
      if (linhas_.Avanca) linhas_.Avanca();
      if (!empresa_.isEmpty() &&
          !IgualComoBanco(TiraEspacos(MaiusculoSemAspas(recibo::Txt(mov, QStringLiteral("Empresa")))), empresa_))
        continue;
      if (!usuarioECaixa(mov)) continue;
      const QString forma = recibo::Txt(mov, QStringLiteral("FormaPagamento"));
      const QString vendedor = recibo::Txt(mov, QStringLiteral("Vendedor"));
      const double v = recibo::Num(mov, QStringLiteral("Valor"));
      soma(formas_, "C", forma, v);
      // Goods exchanged are kept apart from the money: with 100 in cash and 20 of this form,
      // EmCaixa is 100 and Troca 20, though both forms have their row.
      if (forma == u"( # ) Troca de Mercadoria") t_.Troca += v;
      else t_.EmCaixa += v;
      if (forma.startsWith(u"( +")) {
        t_.Entradas += v;
        if (v > 0) soma(formas_, "C", vendedor, v);
      }
      // An opening balance that names a form in Vendedor is treated like money put in; one that
      // names none stays in its own row and in EmCaixa but is not counted in Entradas.
      if (forma == u" CAIXA INICIAL" && !vendedor.isEmpty()) {
        t_.Entradas += v;
        if (v > 0) soma(formas_, "C", vendedor, v);
      }
      // Unlike the entries above, there is no test for a positive value, so a negative amount
      // lowers the form it left: a Valor of -10 with Vendedor "DINHEIRO" takes a DINHEIRO row of
      // 90 down to 80.
      if (forma.startsWith(u"( -")) {
        if (forma == u"( - ) Troco") t_.Vendedor += v;
        t_.Saidas += v;
        soma(formas_, "C", vendedor, v);
      }
    }
    // The row touched last is retyped "D", which sorts after "C", so it prints at the end of the
    // forms whatever its name and carries the sellers' title below it. With CARTAO, DINHEIRO and
    // PIX, and DINHEIRO touched last, the order is CARTAO, PIX, DINHEIRO.
    if (ultima_ >= 0) {
      linhas__[static_cast<size_t>(ultima_)].v[QStringLiteral("tipo")] = QStringLiteral("D");
    } else {
      // With no movement accepted there is still a "D" row, to hold the title. It has no "forma"
      // key, so grava() leaves its value null and the print hides both fields.
      Linha l;
      l.v[QStringLiteral("tipo")] = QStringLiteral("D");
      linhas__.push_back(l);
      valores_.push_back(0);
      ultima_ = static_cast<int>(linhas__.size()) - 1;
    }
    marcaD_ = static_cast<size_t>(ultima_);
  }

  // Walks the same movements again, this time by seller. Rows without a seller or with a value of
  // zero or less are skipped, so change handed back does not lower a seller's own row.
  void vendedores(TZQuery& mov) {
    // Cleared so that the index found after the loop can only be a seller's row, not the last
    // form's.
    ultima_ = -1;
    for (mov.First(); !mov.Eof(); mov.Next()) {
      if (recibo::Txt(mov, QStringLiteral("Cliente")) == u"Veltrane" || !usuarioECaixa(mov)) continue;
      const QString vendedor = recibo::Txt(mov, QStringLiteral("Vendedor"));
      const double v = recibo::Num(mov, QStringLiteral("Valor"));
      if (vendedor.isEmpty() || v <= 0) continue;
      soma(vendedores_, "E", vendedor, v);
      t_.Vendedor += v;
    }
    // The last seller row touched becomes "F", the row that carries the headings of the sales
    // list. Without sellers the "D" row itself is retyped, so the sales headings take the place of
    // the sellers' title.
    linhas__[ultima_ >= 0 ? static_cast<size_t>(ultima_) : marcaD_].v[QStringLiteral("tipo")] = QStringLiteral("F");
  }

  // A document belongs to the till when the 13th and 14th characters of its number match it, or
  // when its machine does: for till "02", a number with "02" in those two places passes whatever
  // the machine.
  bool doCaixa(const QString& numero, const QString& maquina) const {
    return caixa_.isEmpty() || IgualComoBanco(numero.mid(12, 2), caixa_) || IgualComoBanco(maquina, caixa_);
  }

  // Buffers the heading row of a sale or service order and records its number, which is how
  // ordens() knows what is already listed.
  void documento(const TDataSet& d) {
    Linha l;
    l.v[QStringLiteral("tipo")] = QStringLiteral("G");
    // Present but empty, so that all "G" rows tie on Forma and keep their insertion order. The
    // print also reads the blank as the sign that this is a document and not a total.
    l.v[QStringLiteral("forma")] = QString();
    for (const char* c : {"numero", "cliente", "cupomfiscal", "vendedor"})
      l.v[QString::fromLatin1(c)] = recibo::Txt(d, QString::fromLatin1(c));
    l.v[QStringLiteral("data")] = recibo::Data(d, QStringLiteral("Data"));
    l.v[QStringLiteral("descontototal")] = n(recibo::Num(d, QStringLiteral("DescontoTotal")));
    l.v[QStringLiteral("total")] = n(recibo::Num(d, QStringLiteral("Total")));
    linhas__.push_back(l);
    // Keeps valores_ the same length as linhas__; without the placeholder the amounts of later
    // rows would shift to the wrong row.
    valores_.push_back(0);
    documentos_.insert(
        chaveDocumento(recibo::Txt(d, QStringLiteral("Empresa")), l.v.value(QStringLiteral("numero"))));
  }

  // The product's supplier for an item's row; a counted item of a service
  // product also adds what it sold to the services, its price on every unit
  // the line holds at the cent (3 hours at 50,00 are 150,00), once per item,
  // so the dispatch row of an item already counted does not add it again.
  QString produto(const TDataSet& it, bool contaServico = true) {
    LocalizaCampo(QStringLiteral("estoque"), s_.Rede, QStringLiteral("Codigo;Empresa"),
                  recibo::Txt(it, QStringLiteral("Codigo")) + u';' + recibo::Txt(it, QStringLiteral("Empresa")),
                  QStringLiteral("tipoproduto,fornecedor"));
    // The lookup leaves its answer in the shared ResultadoLocaliza, counted from 1 in the order of
    // the fields asked for: 1 is tipoproduto, 2 is fornecedor. Both must be read before another
    // lookup replaces them.
    if (contaServico && ResultadoLocaliza[1] == u"Serviço")
      t_.Servicos += static_cast<double>(DinheiroVezes(Currency(recibo::Num(it, QStringLiteral("PrecoVenda"))),
                                                       recibo::Num(it, QStringLiteral("Qtde"))));
    return ResultadoLocaliza[2];
  }

  // The product's units an item holds: a box of 12 is 12 units.
  static double unidades(const TDataSet& it) {
    const double qtde = recibo::Num(it, QStringLiteral("Qtde")), rel = recibo::Num(it, QStringLiteral("qtderelacionada"));
    return rel > 0 ? qtde * rel : qtde;
  }

  // Buffers one product row. The "total" given is that of the whole sale, whereas "totalprodutos"
  // is the line's own. With no "forma" key these rows tie in the sort and stay in the order they
  // were added.
  void item(const TDataSet& it, const QString& numero, const QString& fornecedor, const QString& total) {
    Linha l;
    l.v[QStringLiteral("tipo")] = QStringLiteral("I");
    l.v[QStringLiteral("numero")] = numero;
    l.v[QStringLiteral("total")] = total;
    l.v[QStringLiteral("fornecedor")] = fornecedor;
    for (const char* c : {"codigo", "descricao", "codigofornecedor"})
      l.v[QString::fromLatin1(c)] = recibo::Txt(it, QString::fromLatin1(c));
    for (const char* c : {"precovenda", "vldesconto", "vlacrescimo"})
      l.v[QString::fromLatin1(c)] = n(recibo::Num(it, QString::fromLatin1(c)));
    l.v[QStringLiteral("qtde")] = n(unidades(it));
    l.v[QStringLiteral("totalprodutos")] = n(recibo::Num(it, QStringLiteral("total")));
    linhas__.push_back(l);
    valores_.push_back(0);
    // Also marks the document as listed, so a sale that has product rows but no heading row is not
    // listed again as a service order.
    documentos_.insert(chaveDocumento(recibo::Txt(it, QStringLiteral("Empresa")), numero));
  }

  // Lists the period's sales and adds their discounts, services and item counts. The user is
  // tested in the query, the till row by row through doCaixa(), since it may be held in the number
  // or in the machine.
  void vendas() {
    TZQuery v;
    AbreConsulta(&v, s_.Rede,
                 QStringLiteral("select * from venda where (Tipo=1 or Tipo=7 or tipo='E') ") + condEmpresa() +
                     QStringLiteral(" and ") + periodo(QStringLiteral("Data"), MomentoDaVendaSql(), true) +
                     (operador_.isEmpty() ? QString() : QStringLiteral(" and operador=") + q(operador_)) +
                     QStringLiteral(" order by Data,Numero"));
    const bool expedicao = f_.SistemaAtivo == u"Expedição";
    for (v.First(); !v.Eof(); v.Next()) {
      const QString numero = recibo::Txt(v, QStringLiteral("Numero"));
      const QString tipo = recibo::Txt(v, QStringLiteral("Tipo"));
      // Type "E" gets no heading row, but its lines are still read below. Types "1" and "7" both
      // add their discount, while only "1" adds to the sales total.
      if ((tipo == u"1" || tipo == u"7") && doCaixa(numero, recibo::Txt(v, QStringLiteral("maquina")))) {
        documento(v);
        t_.Descontos += recibo::Num(v, QStringLiteral("DescontoTotal"));
        if (tipo == u"1") t_.Vendas += recibo::Num(v, QStringLiteral("Total"));
      }
      TZQuery it;
      AbreConsulta(&it, s_.Rede,
                   QStringLiteral("select * from vendadet where Numero=") + q(numero) +
                       QStringLiteral(" and tipo<>'X' and Empresa=") + q(recibo::Txt(v, QStringLiteral("Empresa"))));
      const QString total = n(recibo::Num(v, QStringLiteral("total")));
      for (it.First(); !it.Eof(); it.Next()) {
        const QString tipoItem = recibo::Txt(it, QStringLiteral("Tipo"));
        const bool itemVenda = tipoItem == u"1" || tipoItem == u"7";
        // Each line is judged by its own type and till, not by the sale's. Dispatch lines, type
        // "E", pass without a till test and only when the dispatch system is active.
        const bool passa = (itemVenda && doCaixa(recibo::Txt(it, QStringLiteral("Numero")),
                                                 recibo::Txt(it, QStringLiteral("maquina")))) ||
                           (expedicao && tipoItem == u"E");
        if (!passa) continue;
        if (itemVenda && (empresa_.isEmpty() ||
                          IgualComoBanco(TiraEspacos(MaiusculoSemAspas(recibo::Txt(it, QStringLiteral("Empresa")))),
                                         empresa_))) {
          const double qtde = unidades(it);
          // Counts are in product units, so a type "1" line of 2 boxes of 12 adds 24 to the items
          // sold, and any other type reaching this point, which can only be "7", adds to the items
          // returned.
          if (tipoItem == u"1") t_.ItensVendidos += qtde;
          else t_.ItensDevolvidos += qtde;
          // Called even when the products are not listed, because it is also what adds a service
          // line to the services total.
          const QString fornecedor = produto(it);
          if (f_.Produtos || expedicao) item(it, numero, fornecedor, total);
          t_.Descontos += recibo::Num(it, QStringLiteral("VlDesconto"));
        }
        // A dispatch row reuses product columns for other things: qtde holds the quantity in
        // LucroPresumido, totalprodutos what is left of Qtde, and codigofornecedor the Placa of
        // the sale. With Qtde 10 and LucroPresumido 4 the row shows 4 and 6, and the summary gains
        // 4 sold and 6 returned.
        if (expedicao && tipo == u"E") {
          const double entregue = recibo::Num(it, QStringLiteral("LucroPresumido"));
          const double resto = recibo::Num(it, QStringLiteral("Qtde")) - entregue;
          item(it, numero, produto(it, false), total);
          // Refers to the row item() has just appended. The reference dies if linhas__ grows, so
          // nothing may be added to it before the last assignment below.
          Linha& l = linhas__.back();
          l.v[QStringLiteral("qtde")] = n(entregue);
          l.v[QStringLiteral("totalprodutos")] = n(resto);
          l.v[QStringLiteral("codigofornecedor")] = recibo::Txt(v, QStringLiteral("Placa"));
          l.v[QStringLiteral("vendedor")] = recibo::Txt(v, QStringLiteral("vendedor"));
          t_.ItensVendidos += entregue;
          t_.ItensDevolvidos += resto;
        }
      }
    }
  }

  // Finds service orders through the till movements that paid them, then reads each order and its
  // lines. It runs after vendas() so that orders already listed as sales are known.
  void ordens() {
    TZQuery mov;
    AbreConsulta(&mov, s_.Rede,
                 QStringLiteral("select * from caixa where ") + periodo(QStringLiteral("DataEmissao"),
                                                                        QStringLiteral("DataHoraEmissao"), false) +
                     condEmpresa() +
                     QStringLiteral(" and substring(documento,1,2)='OS' order by DataHoraEmissao,Documento"));
    for (mov.First(); !mov.Eof(); mov.Next()) {
      // An order already listed (paid in an earlier movement, or captured into
      // a sale of its own number listed above) is not listed or summed again.
      const QString numero = recibo::Txt(mov, QStringLiteral("Documento")).left(14);
      const QString empresa = recibo::Txt(mov, QStringLiteral("Empresa"));
      // The number is the first 14 characters of the movement's document, so several payments lead
      // to one order. An order of 300 paid as 100 and 200 is met twice but adds 300 to the sales
      // once.
      if (documentos_.contains(chaveDocumento(empresa, numero))) continue;
      TZQuery os;
      AbreConsulta(
          &os, s_.Rede,
          QStringLiteral("select * from os where numero=") + q(numero) + QStringLiteral(" and empresa=") + q(empresa));
      if (os.IsEmpty()) {
        // Recorded although nothing was found, so later movements of the same number skip the
        // query.
        documentos_.insert(chaveDocumento(empresa, numero));
        continue;
      }
      documento(os);
      t_.Vendas += recibo::Num(os, QStringLiteral("Total"));
      t_.Descontos += recibo::Num(os, QStringLiteral("DescontoTotal"));
      // The order's own lines: one removed from it ("R") or given back in an
      // exchange ("X") sold nothing, gave no discount and no service. Their
      // services and discounts are in the summary whether or not the lines are
      // shown, as a sale's lines are: showing the products only lists them.
      TZQuery it;
      AbreConsulta(&it, s_.Rede,
                   QStringLiteral("select * from osdet where Numero=") + q(numero) +
                       QStringLiteral(" and tipo not in ('X','R') and Empresa=") + q(empresa));
      for (it.First(); !it.Eof(); it.Next()) {
        const QString fornecedor = produto(it);
        if (f_.Produtos) {
          item(it, numero, fornecedor, QString());
          linhas__.back().v.remove(QStringLiteral("total"));
        }
        t_.Descontos += recibo::Num(it, QStringLiteral("VlDesconto"));
      }
    }
  }

  // Turns the buffered rows into insert statements. Their order in the buffer is the order of
  // insertion, which the report's query falls back on through recno when type and key are equal.
  void grava() {
    static const QStringList colunas = {QStringLiteral("tipo"),          QStringLiteral("forma"),
                                        QStringLiteral("valor"),         QStringLiteral("numero"),
                                        QStringLiteral("cliente"),       QStringLiteral("data"),
                                        QStringLiteral("descontototal"), QStringLiteral("total"),
                                        QStringLiteral("codigo"),        QStringLiteral("descricao"),
                                        QStringLiteral("precovenda"),    QStringLiteral("qtde"),
                                        QStringLiteral("vldesconto"),    QStringLiteral("vlacrescimo"),
                                        QStringLiteral("totalprodutos"), QStringLiteral("codigofornecedor"),
                                        QStringLiteral("cupomfiscal"),   QStringLiteral("vendedor"),
                                        QStringLiteral("fornecedor")};
    static const QStringList numeros = {QStringLiteral("valor"),       QStringLiteral("descontototal"),
                                        QStringLiteral("total"),       QStringLiteral("precovenda"),
                                        QStringLiteral("qtde"),        QStringLiteral("vldesconto"),
                                        QStringLiteral("vlacrescimo"), QStringLiteral("totalprodutos")};
    QStringList lote;
    for (size_t i = 0; i < linhas__.size(); ++i) {
      Linha l = linhas__[i];
      // The amount of a total row is filled in only now, since it kept growing while movements
      // were read. Heading rows have the "forma" key too and are excluded by type, which leaves
      // their valor null.
      if (l.v.contains(QStringLiteral("forma")) && l.v.value(QStringLiteral("tipo")) != u"G")
        l.v[QStringLiteral("valor")] = n(valores_[i]);
      QStringList v;
      for (const QString& c : colunas) {
        // Absent keys, empty numbers and empty dates become null; numbers go in unquoted because
        // n() has already formatted them.
        if (!l.v.contains(c)) v << QStringLiteral("null");
        else if (numeros.contains(c)) v << (l.v.value(c).isEmpty() ? QStringLiteral("null") : l.v.value(c));
        else if (c == u"data") v << (l.v.value(c).isEmpty() ? QStringLiteral("null") : DataSql(l.v.value(c)));
        else v << q(l.v.value(c));
      }
      lote << u'(' + v.join(u',') + u')';
    }
    // Sent in blocks of 500 to bound the length of each statement: 1,200 rows make blocks of 500,
    // 500 and 200, and no rows send nothing.
    for (int i = 0; i < lote.size(); i += 500)
      ExecutaSqlTmp(QStringLiteral("insert into ") + tabelaFechamento(s_) + QStringLiteral(" (") + colunas.join(u',') +
                    QStringLiteral(") values ") + lote.mid(i, 500).join(u','));
  }

  // These four are references to the caller's objects, so the collector must not outlive the call
  // that created it.
  const SessaoCaixa& s_;
  const FiltroRelatorioCaixa& f_;
  const ProgressoRelatorio& etapa_;
  const ProgressoRelatorio& linhas_;
  QString operador_, caixa_, empresa_;
  // linhas__ and valores_ run in parallel: entry i of one belongs to entry i of the other, so each
  // append to the first needs one to the second.
  std::vector<Linha> linhas__;
  std::vector<double> valores_;
  Totais formas_, vendedores_;
  // The documents listed, by company and number (numbered per company, two
  // companies' documents may share a number), keyed as the database compares them.
  QSet<QString> documentos_;
  static QString chaveDocumento(const QString& Empresa, const QString& Numero) {
    // The null character keeps the two parts apart; joined directly, company "1" with number "23"
    // would equal company "12" with number "3".
    return ChaveComoBanco(Empresa) + QChar(0) + ChaveComoBanco(Numero);
  }
  // Index in linhas__ of the total row touched last, or -1 when the current pass has touched none.
  int ultima_ = -1;
  size_t marcaD_ = 0;
  TotaisFechamentoCaixa t_;
};

}  // namespace

TotaisFechamentoCaixa ColetaFechamentoCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                                            const ProgressoRelatorio& Etapa, const ProgressoRelatorio& Linhas) {
  return Fechamento(Sessao, Filtro, Etapa, Linhas).executa();
}

// ---- The print form -------------------------------------------------------------

namespace {
using namespace prgen;
using kv::rel::Alinhamento;

TRLLabel* titulo(TRLContainer* b, const QString& nome, const QString& texto, double x, double w, double y = 0) {
  auto* l = rotulo(b, nome, texto, x, y, w, 7, true);
  l->Font.Italico = true;
  return l;
}
TRLDBText* dado(TRLContainer* b, const QString& nome, TDataSource* ds, const char* campoNome, double x, double w,
                Alinhamento a = Alinhamento::Esquerda, const char* mascara = nullptr) {
  auto* t = campo(b, nome, ds, QString::fromLatin1(campoNome), x, 0, w, 7);
  t->SetFont(fonte(7, false, QStringLiteral("MS Serif")));
  t->Alignment = a;
  if (mascara) t->DisplayMask = QString::fromLatin1(mascara);
  return t;
}
}  // namespace

// Lays out the bands and fills in the header and summary texts from the filter and totals. The
// rows come later through FimDia, which the caller opens afterwards. The callbacks capture this
// object and the fields point to its data source, so it must stay at the same address while the
// report is in use.
TRelatorioFechamentoCaixaImp::TRelatorioFechamentoCaixaImp(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& f,
                                                           const TotaisFechamentoCaixa& t)
    : Relatorio(std::make_unique<TRLReport>(QStringLiteral("RelatorioCaixa"))), filtro_(f) {
  TRLReport* r = Relatorio.get();
  r->Title = QStringLiteral("Fechamento de Caixa");
  r->Margins = {10, 10, 10, 10};
  r->DataSource = &DsFimDia;
  const bool listrado = Sessao.Config.ConfigLocalAtiva(QStringLiteral("ImprimeAmarelo"));
  // Runs at the start of each printing, so a report printed again from the preview shows its
  // product headings and begins its stripes as it did the first time.
  r->BeforePrint = [this, listrado](TRLReport*, bool&) {
    itemImpresso_ = alterna_ = false;
    listra_ = listrado;
  };

  auto* cab = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  cab->Height = 60;
  auto* logo = poe(new TRLImage(cab, QStringLiteral("Imagem")), 6, 6, 119, 48);
  logo->Stretch = logo->Center = true;
  logo->Picture = Sessao.Aparencia.LogoEmpresa;
  poe(new TRLDraw(cab, QStringLiteral("Vertical1"), dkLine), 127, 0, 1, 60);
  poe(new TRLDraw(cab, QStringLiteral("Vertical2"), dkLine), 491, 0, 1, 60);
  auto* nome = rotulo(cab, QStringLiteral("Titulo"), QStringLiteral("Fechamento de Caixa"), 132, 4, 356, 12, true);
  nome->Alignment = Alinhamento::Centro;
  nome->Font.Italico = true;
  auto* emp = rotulo(cab, QStringLiteral("Empresa"), f.Empresa, 132, 22, 356, 9, true);
  emp->Alignment = Alinhamento::Centro;
  rotulo(cab, QStringLiteral("DataInicio"), QStringLiteral("De: ") + f.Inicio, 132, 42, 170, 8);
  rotulo(cab, QStringLiteral("DataFim"), QStringLiteral("Até: ") + f.Fim, 310, 42, 178, 8);
  const QString operador = TiraEspacos(MaiusculoSemAspas(f.Operador));
  rotulo(cab, QStringLiteral("Operador"),
         QStringLiteral("Operador(a): ") + (operador.isEmpty() ? QStringLiteral("Todos") : operador), 496, 6, 222, 8);
  rotulo(cab, QStringLiteral("QrCaixa"),
         QStringLiteral("Caixa: ") + (f.Caixa.trimmed().isEmpty() ? QStringLiteral("Todos") : f.Caixa), 496, 22, 222,
         8);
  rotulo(cab, QStringLiteral("Emissao"), QStringLiteral("Emissão: ") + AgoraServidor().DataHoraTexto, 496, 38, 222, 8);
  linha(cab, QStringLiteral("RegraTopo"), 0);
  linha(cab, QStringLiteral("RegraBase"), 59);

  auto* filho = new TRLBand(r, btHeader, QStringLiteral("Filho0"));
  filho->Height = 24;
  auto* tit = rotulo(filho, QStringLiteral("TitPrincipal"), QStringLiteral("Total por Forma de Pagamento"), 0, 4, 718,
                     10, true);
  tit->Alignment = Alinhamento::Centro;
  tit->Font.Italico = true;
  linha(filho, QStringLiteral("RegraTitulo"), 22);

  // A single detail band holds the fields of all row types on top of one another; the handler set
  // below shows the ones that suit each row.
  dados_ = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  dados_->Height = 22;
  TDataSource* ds = &DsFimDia;
  dado(dados_, QStringLiteral("Valor"), ds, "valor", 16, 93, Alinhamento::Direita, "#,##0.00");
  dado(dados_, QStringLiteral("Forma"), ds, "forma", 114, 300);
  auto* tv = titulo(dados_, QStringLiteral("TitVendedor"), QStringLiteral("Total por Vendedor"), 189, 234, 25);
  tv->Alignment = Alinhamento::Centro;
  // One column of a list: the field's name, source column, position, width, alignment and mask,
  // then the title's text and its own left position, since titles do not always line up with their
  // data.
  struct C {
    const char* nome;
    const char* campo;
    double x, w;
    Alinhamento a;
    const char* mascara;
    const char* tit;
    double xt;
  };
  const C venda[] = {{"VnNumero", "numero", 7, 88, Alinhamento::Esquerda, nullptr, "Venda", 7},
                     {"VnCliente", "cliente", 98, 174, Alinhamento::Esquerda, nullptr, "Cliente", 98},
                     {"VnVendedor", "vendedor", 349, 105, Alinhamento::Esquerda, nullptr, "Vendedor/Oper", 348},
                     {"VnCupom", "cupomfiscal", 459, 51, Alinhamento::Direita, nullptr, "Cupom", 464},
                     {"VnData", "data", 518, 63, Alinhamento::Centro, nullptr, "Data", 524},
                     {"VnDesconto", "descontototal", 592, 49, Alinhamento::Direita, "#,##0.00", "Desc", 596},
                     {"VnTotal", "total", 652, 57, Alinhamento::Direita, "#,##0.00", "Total", 662}};
  const C itens[] = {
      {"PdNumero", "numero", 7, 78, Alinhamento::Esquerda, nullptr, "Número", 9},
      {"PdCodigo", "codigo", 87, 45, Alinhamento::Esquerda, nullptr, "Código", 87},
      {"PdCodigoFornecedor", "codigofornecedor", 137, 65, Alinhamento::Esquerda, nullptr, "Cód Fab", 137},
      {"PdDescricao", "descricao", 205, 268, Alinhamento::Esquerda, nullptr, "Descrição", 205},
      {"PdFornecedor", "fornecedor", 479, 73, Alinhamento::Esquerda, nullptr, "Fornecedor", 479},
      {"PdQtde", "qtde", 559, 30, Alinhamento::Direita, "#,##0.###", "Qtde", 559},
      {"PdDesconto", "vldesconto", 594, 30, Alinhamento::Direita, "#,##0.00", "Desc", 594},
      {"PdAcrescimo", "vlacrescimo", 627, 30, Alinhamento::Direita, "#,##0.00", "Acrés", 627},
      {"PdTotal", "totalprodutos", 662, 49, Alinhamento::Direita, "#,##0.00", "Total", 662}};
  // The names are part of the logic: the handler finds the sale columns by the prefix "Vn", the
  // product columns by "Pd", and tells titles from data by the ending "Tit".
  for (const C& c : venda) {
    dado(dados_, QString::fromLatin1(c.nome), ds, c.campo, c.x, c.w, c.a, c.mascara)->Visible = false;
    titulo(dados_, QString::fromLatin1(c.nome) + QStringLiteral("Tit"), QString::fromUtf8(c.tit), c.xt, c.w, 23)
        ->Visible = false;
  }
  for (const C& c : itens) {
    dado(dados_, QString::fromLatin1(c.nome), ds, c.campo, c.x, c.w, c.a, c.mascara)->Visible = false;
    titulo(dados_, QString::fromLatin1(c.nome) + QStringLiteral("Tit"), QString::fromUtf8(c.tit), c.xt, c.w, 0)
        ->Visible = false;
  }
  auto* regra = poe(new TRLDraw(dados_, QStringLiteral("Linha"), dkLine), 0, 46, 718, 1);
  regra->Visible = false;
  dados_->BeforePrint = [this](TRLBand* b, bool& p) { BandaDadosBeforePrint(b, p); };

  auto* roda = new TRLBand(r, btSummary, QStringLiteral("Roda"));
  roda->Height = 48;
  linha(roda, QStringLiteral("RegraRoda"), 2);
  const QString m = SimboloMoeda;
  const auto valor = [](double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 10, 2); };
  // Exchanges are taken off the discount when both are above zero: 120 of discounts with 50
  // exchanged prints 70, and with nothing exchanged prints 120.
  const double desconto = t.Descontos > 0 && t.Troca > 0 ? t.Descontos - t.Troca : t.Descontos;
  const std::tuple<const char*, QString, QString> caixas[] = {
      {"TotalVenda", QStringLiteral("Em Caixa ") + m, valor(t.EmCaixa)},
      {"TotalServicos", QStringLiteral("Serviços ") + m, valor(t.Servicos)},
      {"TotalVendedor", QStringLiteral("Vendedor ") + m, valor(t.Vendedor)},
      {"ItensVendidos", QStringLiteral("Itens Venda"), FloatToStr(t.ItensVendidos)},
      {"ItensTrocados", QStringLiteral("Itens Devolução"), FloatToStr(t.ItensDevolvidos)},
      {"Vendas", QStringLiteral("Vendas ") + m, valor(t.Vendas)},
      {"TotalDesconto", QStringLiteral("Desc ") + m, valor(desconto)},
      {"TotalTrocaQ", QStringLiteral("Troca ") + m, valor(t.Troca)},
      {"TotalSaida", QStringLiteral("Saídas ") + m, valor(t.Saidas)},
      {"TotalEntrada", QStringLiteral("Entradas ") + m, valor(t.Entradas)}};
  double x = 0;
  for (const auto& [nomeCaixa, legenda, texto] : caixas) {
    const QString n = QString::fromLatin1(nomeCaixa);
    titulo(roda, n + QStringLiteral("Tit"), legenda, x, 70, 8);
    rotulo(roda, n, texto, x, 24, 68, 8, true)->Alignment = Alinhamento::Direita;
    // Ten boxes at 71.8 fill the 718 width of the page, so adding a box means narrowing this step.
    x += 71.8;
  }
  auto* rodape = new TRLBand(r, btSummary, QStringLiteral("RodapeChild"));
  rodape->Height = 77;
  for (const auto& [nomeAss, texto, xa] :
       {std::tuple{"AssOperador", "Ass. Operador", 140.0}, std::tuple{"Visto1", "Visto 1", 330.0},
        std::tuple{"Visto2", "Visto 2", 520.0}}) {
    poe(new TRLDraw(rodape, QString::fromLatin1(nomeAss) + QStringLiteral("Linha"), dkLine), xa, 30, 170, 1);
    rotulo(rodape, QString::fromLatin1(nomeAss), QString::fromUtf8(texto), xa, 33, 170, 7)->Alignment =
        Alinhamento::Centro;
  }
  rotulo(rodape, QStringLiteral("Credito"), NomePrograma() + QStringLiteral(" - Gestão Empresarial"), 6, 56, 300, 7);
  rotulo(rodape, QStringLiteral("QrSite"), SitePrograma(), 6, 66, 300, 7);
}

// Chooses layout and height for the current row from its type. The sort brings the rows as C, D,
// E, F, G, I, so a heading shown on the "D" or "F" row stands directly above the rows it belongs
// to.
void TRelatorioFechamentoCaixaImp::BandaDadosBeforePrint(TRLBand* b, bool&) {
  const QString tipo = FimDia.FieldByName(QStringLiteral("tipo"))->AsString();
  const bool temForma = !FimDia.FieldByName(QStringLiteral("forma"))->AsString().trimmed().isEmpty();
  const bool listaVendas = filtro_.Vendas || filtro_.Os;
  // The band is reused for each row, so everything is hidden first; otherwise fields shown for the
  // previous row would remain.
  for (TRLElement* e : b->Children()) e->Visible = false;
  // Shows either the titles or the data of one column set and moves them to the given height,
  // which differs between a row with headings and one without.
  const auto mostra = [b](const QString& prefixo, bool titulos, double topo) {
    for (TRLElement* e : b->Children()) {
      if (!e->Name.startsWith(prefixo) || e->Name.endsWith(u"Tit") != titulos) continue;
      e->Visible = true;
      e->Top = topo;
    }
  };
  b->FindChild(QStringLiteral("Valor"))->Visible = temForma;
  b->FindChild(QStringLiteral("Forma"))->Visible = temForma;
  TRLElement* regra = b->FindChild(QStringLiteral("Linha"));
  b->Height = 18;
  if (tipo == u"C" || tipo == u"E") b->Height = 22;
  if (tipo == u"D") {
    b->Height = 55;
    b->FindChild(QStringLiteral("TitVendedor"))->Visible = true;
    regra->Visible = true;
    regra->Top = 46;
  }
  // The sales headings hang below the last seller's total, hence the taller band. They are left
  // out when neither sales nor orders were asked for.
  if (tipo == u"F" && listaVendas && !itemImpresso_) {
    b->Height = 55;
    mostra(QStringLiteral("Vn"), true, 23);
    regra->Visible = true;
    regra->Top = 46;
  }
  if (tipo == u"G" && !temForma && !itemImpresso_ && listaVendas) mostra(QStringLiteral("Vn"), false, 0);
  if (tipo == u"I") {
    // The first product row carries the column titles above its own data, in a band of 45 with
    // data at 23; later rows have the data at the top and the normal height.
    if (!itemImpresso_) {
      b->Height = 45;
      mostra(QStringLiteral("Pd"), true, 0);
      mostra(QStringLiteral("Pd"), false, 23);
      regra->Visible = true;
      regra->Top = 20;
      itemImpresso_ = true;
    } else {
      mostra(QStringLiteral("Pd"), false, 0);
    }
  }
  // Stripes when the workstation asks for them.
  b->Color = listra_ && (alterna_ = !alterna_) ? TColor(0xE6FFFF) : clWhite;
}

// The collection must finish before the form is built, because the summary texts are fixed in the
// constructor, and the query is opened last, on the rows just written.
void MontaFechamentoCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                          const ProgressoRelatorio& Etapa, const ProgressoRelatorio& Linhas) {
  const TotaisFechamentoCaixa t = ColetaFechamentoCaixa(Sessao, Filtro, Etapa, Linhas);
  MostraAlerta(QString());
  // The preview may print the report again while it is open: the form lives
  // until the next report.
  static std::unique_ptr<TRelatorioFechamentoCaixaImp> forma;
  // Replacing the pointer destroys the previous form, including its query and report.
  forma = std::make_unique<TRelatorioFechamentoCaixaImp>(Sessao, Filtro, t);
  AbreConsulta(
      &forma->FimDia, EscolheConexao(Sessao.Tmp, Sessao.Rede),
      QStringLiteral("select * from ") + tabelaFechamento(Sessao) + QStringLiteral(" order by Tipo,Forma,recno"));
  ImprimeVisualizaRelatorio(nullptr, forma->Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
}

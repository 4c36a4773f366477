#include "pos/CxRelatorioCaixa.h"

#include <QHash>
#include <QMap>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/TabelaTrabalho.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBanco.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace {

using sqltexto::q;
using sqltexto::n;

// The session's work and local connections (its shared one when it has none)
// and its workstation's report table.
TZConnection* conexaoTmp(const SessaoCaixa& S) { return EscolheConexao(S.Tmp, S.Rede); }
// Used for the payment table, which is created and filled through the local connection; the report
// table's queries go through conexaoTmp.
TZConnection* conexaoLocal(const SessaoCaixa& S) { return EscolheConexao(S.Local, S.Rede); }

// With the workstation in its name, two workstations can run the report at once without mixing
// rows. Clearing, writing and reading take the name from here.
QString tabelaRelatorio(const SessaoCaixa& S) { return QStringLiteral("tempfimdia") + S.Maquina; }

// A date-time column as an SQL literal ("null" when empty).
QString dataHora(const TDataSet& d, const QString& c) {
  TField* f = d.FindField(c);
  if (!f || f->IsNull()) return QStringLiteral("null");
  // In this format "nn" stands for minutes, since "mm" is the month.
  return q(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), f->AsDateTime()));
}
// The null comes back without quotes, so the insert stores a real NULL and not a text.
QString data(const TDataSet& d, const QString& c) {
  const QString t = recibo::Data(d, c);
  return t.isEmpty() ? QStringLiteral("null") : DataSql(t);
}

// Characters 13 and 14 of a document number name the till that made it (compared
// as the database compares the till of the movements).
bool doCaixaRelatorio(const QString& Numero, const QString& Maquina, const QString& Caixa) {
  // In "VN-00000007/10" the two characters after the slash give till "10"; a one-character till,
  // as in "VN-00000007/1", gives "1". A document numbered otherwise can still match by its
  // workstation.
  return IgualComoBanco(Numero.mid(12, 2), Caixa) || IgualComoBanco(Maquina, Caixa);
}

// One row of the report table, kept in memory and written in order at the end
// (the rows found by Tipo and Forma are summed here, not read back one by one).
struct Linha {
  // Values go into the insert as they stand, so texts must already be quoted; a column left out of
  // the map is written as null.
  QMap<QString, QString> v;  // column -> SQL literal
  QString numero, empresa;   // a listed document's own number and company, as read
};

// Serves one run: it keeps references to the session, filter and progress, which must outlive it,
// and its totals start at zero with the object.
class Coleta {
public:
  Coleta(const SessaoCaixa& s, const FiltroRelatorioCaixa& f, const ProgressoRelatorio& p) : s_(s), f_(f), p_(p) {
    // AbreDadosRelatorioCaixa applies the same two steps to the operator, so that the collected
    // rows and the discount read later follow one filter.
    operador_ = TiraEspacos(MaiusculoSemAspas(f.Operador));
    caixa_ = f.Caixa.trimmed();
    rotuloOperador_ = operador_.isEmpty() ? QStringLiteral("Todos") : operador_;
    rotuloCaixa_ = caixa_.isEmpty() ? QStringLiteral("TD") : caixa_;
    // Starts with " and", so it can only follow another condition; without a company chosen it
    // adds nothing.
    condEmpresa_ = f.Empresa.isEmpty() ? QString() : QStringLiteral(" and empresa=") + q(f.Empresa);
  }

  // The order of the steps matters. Documents come first because the payments are looked up from
  // their rows. The payment table is filled before semPagamento appends more documents, and the
  // paid total's row must already exist there, since that step subtracts from it. Writing comes
  // last, once the rows have stopped changing.
  QString executa() {
    maximo(4);
    // Rows left by the workstation's previous report would otherwise be added to this one.
    LimpaTabela(tabelaRelatorio(s_), QStringLiteral("Tmp"));
    movimentos();
    // The sales are read whatever the boxes: unlisted ones still count in the
    // summary (total, number of sales, items sold).
    vendas();
    if (f_.Os) ordensServico();
    if (f_.Op) ordensProducao();
    if (totalPago_ > 0) {
      Linha l = documentoVazio();
      // semPagamento finds this row again by the text "Total com Pag"; the Mesa "0" keeps it with
      // the paid documents when query 3 sorts.
      l.v[QStringLiteral("Vendedor")] = q(QStringLiteral("Total com Pag"));
      l.v[QStringLiteral("Mesa")] = q(QStringLiteral("0"));
      l.v[QStringLiteral("Total")] = n(totalPago_);
      linhas_.push_back(l);
    }
    const QString pagamentos = pagamentosTabela();
    if (f_.SemPagamento) semPagamento();
    if (EmitirNfceFinalVenda()) nfce();
    // The two tests differ on purpose: with sales listed but their products not, no sale is
    // counted here, yet the items still are, and the row is needed for them.
    if (resumo_.Vendas > 0 || resumo_.Itens != 0) {
      Linha l;
      l.v[QStringLiteral("Tipo")] = q(QStringLiteral("S"));
      l.v[QStringLiteral("Forma")] = q(QString());
      // Valor carries a number of sales here, not money: three unlisted sales of 120 in total with
      // 7 items give Valor 3, Total 120 and Qtde 7.
      l.v[QStringLiteral("Valor")] = QString::number(resumo_.Vendas);
      l.v[QStringLiteral("Total")] = n(resumo_.Total);
      l.v[QStringLiteral("Qtde")] = n(resumo_.Itens);
      // Empty text and not null: locate on a null gives null, and query 14 would then lose this
      // row.
      l.v[QStringLiteral("Numero")] = q(QString());
      linhas_.push_back(l);
    }
    // The items given back in the returns not listed: a summary row of their
    // own, of the returns' mark "DV", counted with the listed returns' items.
    if (resumo_.Devolvidos != 0) {
      Linha l;
      l.v[QStringLiteral("Tipo")] = q(QStringLiteral("S"));
      l.v[QStringLiteral("Forma")] = q(QString());
      l.v[QStringLiteral("Numero")] = q(QStringLiteral("DV"));
      // Zero in Valor and Total keeps this row from changing the number and the amount of the
      // sales, which add up the "S" rows too.
      l.v[QStringLiteral("Valor")] = QStringLiteral("0");
      l.v[QStringLiteral("Total")] = n(0);
      l.v[QStringLiteral("Qtde")] = n(resumo_.Devolvidos);
      linhas_.push_back(l);
    }
    grava();
    return pagamentos;
  }

private:
  static bool EmitirNfceFinalVenda() { return emitirnfcefinalvenda; }

  // Both progress callbacks are optional, so a report run without a progress bar leaves them
  // empty.
  void maximo(int m) {
    if (p_.Maximo) p_.Maximo(m);
  }
  void avanca() {
    if (p_.Avanca) p_.Avanca();
  }
  // Takes the query's row count as the new maximum of the progress, so the bar is measured again
  // for each query opened here.
  bool abre(TZQuery& z, const QString& sql) {
    if (!AbreConsulta(&z, s_.Rede, sql)) return false;
    maximo(z.RecordCount());
    return true;
  }

  // The "C" and "E" rows are found by their form as the report table's key
  // finds them: under the database's collation, so "CARTAO" and "Cartão " add
  // to one row, named as first met.
  struct Totais {
    // Group numbers are positions in the vector below: group g has its report row at linhas[g].
    GruposComoBanco grupos;
    std::vector<int> linhas;  // the report row of each group
  };
  // With 10 under "CARTAO" and then 5 under "Cartão ", the first call opens a row and the second
  // finds the same group, leaving one row "CARTAO" of 15. Company and labels stay those of the
  // first movement.
  void soma(Totais& t, const QString& tipo, const QString& forma, const QString& empresa, double valor) {
    const int g = t.grupos.Grupo(forma);
    // A number equal to the vector's size means a group not met before; this relies on groups
    // being numbered from 0 without gaps.
    if (g == int(t.linhas.size())) {
      Linha l;
      l.v[QStringLiteral("Tipo")] = q(tipo);
      l.v[QStringLiteral("Forma")] = q(forma);
      l.v[QStringLiteral("Valor")] = QStringLiteral("0");
      l.v[QStringLiteral("Empresa")] = q(empresa);
      l.v[QStringLiteral("Operador")] = q(rotuloOperador_);
      l.v[QStringLiteral("Maquina")] = q(rotuloCaixa_);
      linhas_.push_back(l);
      t.linhas.push_back(static_cast<int>(linhas_.size()) - 1);
    }
    const int i = t.linhas[static_cast<size_t>(g)];
    // The running sum is kept as a number beside the row, because the row itself holds only the
    // literal text.
    valores_[i] += valor;
    linhas_[static_cast<size_t>(i)].v[QStringLiteral("Valor")] = n(valores_[i]);
  }

  // The till movements of the period: by their moment, the last minute whole;
  // a bound of a bare date by its whole day (its midnight would hold none).
  QString periodoDoCaixa() const {
    return PeriodoDoRelatorioSql(QStringLiteral("DataEmissao"), QStringLiteral("DataHoraEmissao"), f_.Inicio, f_.Fim);
  }

  void movimentos() {
    TZQuery z;
    // The change handed back ("( - ) Troco") is read too: like every money out,
    // it is a line of its own and comes off the form it left in, so the cash
    // line holds what the till holds; a change voucher given holds none of it.
    abre(z, QStringLiteral("select * from caixa where ") + periodoDoCaixa() + condEmpresa_ + ForaDosValesTrocaDados() +
                QStringLiteral(" order by DataHoraEmissao,Documento"));
    // Chooses the movements for both passes below, so forms and sellers are drawn from the same
    // set. Operator and till are compared by the database's rules instead of byte by byte, and an
    // empty filter lets everything through.
    const auto passa = [&](const TDataSet& d) {
      const QString doc = recibo::Txt(d, QStringLiteral("Documento"));
      if (doc.startsWith(u"TR-") || doc.startsWith(u"CV(") || doc.startsWith(u"CV -")) return false;
      if (!operador_.isEmpty() && !IgualComoBanco(MaiusculoSemAspas(recibo::Txt(d, QStringLiteral("Operador"))), operador_))
        return false;
      if (!caixa_.isEmpty() && !IgualComoBanco(recibo::Txt(d, QStringLiteral("NumeroCaixa")), caixa_)) return false;
      return true;
    };
    // Two separate sets, so a seller whose name equals a form of payment still gets a row of his
    // own.
    Totais formas, vendedores;
    for (z.First(); !z.Eof(); z.Next()) {
      avanca();
      if (!passa(z)) continue;
      const QString empresa = recibo::Txt(z, QStringLiteral("Empresa"));
      if (!f_.Empresa.isEmpty() && !IgualComoBanco(empresa, f_.Empresa)) continue;
      const QString forma = recibo::Txt(z, QStringLiteral("FormaPagamento"));
      const QString vendedor = recibo::Txt(z, QStringLiteral("Vendedor"));
      const double valor = recibo::Num(z, QStringLiteral("Valor"));
      soma(formas, QStringLiteral("C"), forma, empresa, valor);
      // A movement of money in or out is added a second time under the text in Vendedor, which
      // here names the form it moved in. A change entry stored as -5 makes its own line -5 and
      // also lowers the form's line by 5. Money out has no test of sign.
      if ((forma.startsWith(u"( +") && valor > 0) || (forma == u" CAIXA INICIAL" && !vendedor.isEmpty() && valor > 0) ||
          forma.startsWith(u"( -"))
        soma(formas, QStringLiteral("C"), vendedor, empresa, valor);
    }
    // A second pass over the same rows, so that the sellers' rows are appended after those of the
    // forms.
    for (z.First(); !z.Eof(); z.Next()) {
      avanca();
      if (!passa(z) || recibo::Txt(z, QStringLiteral("Cliente")) == u"Veltrane") continue;
      const QString vendedor = recibo::Txt(z, QStringLiteral("Vendedor"));
      const double valor = recibo::Num(z, QStringLiteral("Valor"));
      // Sellers are credited with positive amounts alone. Movement kinds and forms that stand in
      // this column are also summed here, and query 2 leaves them out later.
      if (!vendedor.isEmpty() && valor > 0)
        soma(vendedores, QStringLiteral("E"), vendedor, recibo::Txt(z, QStringLiteral("Empresa")), valor);
    }
  }

  // Numero stays unset, in the column and in the member. The total rows built from this are
  // thereby skipped when payments are looked up and when query 8 sums the unpaid documents.
  Linha documentoVazio() const {
    Linha l;
    l.v[QStringLiteral("Tipo")] = q(QStringLiteral("G"));
    l.v[QStringLiteral("Forma")] = q(QString());
    l.v[QStringLiteral("Valor")] = QStringLiteral("0");
    return l;
  }

  // Appends the "G" row of a document with its issue moment (an SQL literal)
  // and its mark: "0" paid, "1" without payment.
  void listaDocumento(const TDataSet& d, const QString& emissao, const QString& mesa) {
    const QString numero = recibo::Txt(d, QStringLiteral("Numero"));
    const QString nf = recibo::Txt(d, QStringLiteral("nf"));
    Linha l = documentoVazio();
    l.v[QStringLiteral("Numero")] = q(numero);
    l.v[QStringLiteral("Cliente")] = q(recibo::Txt(d, QStringLiteral("Cliente")));
    l.v[QStringLiteral("Data")] = data(d, QStringLiteral("Data"));
    l.v[QStringLiteral("Emissao")] = emissao;
    l.v[QStringLiteral("DescontoTotal")] = n(recibo::Num(d, QStringLiteral("DescontoTotal")));
    l.v[QStringLiteral("Total")] = n(recibo::Num(d, QStringLiteral("Total")));
    // The invoice number takes the place of the coupon number as soon as it holds more than
    // blanks.
    l.v[QStringLiteral("CupomFiscal")] = q(nf.trimmed().isEmpty() ? recibo::Txt(d, QStringLiteral("CupomFiscal")) : nf);
    l.v[QStringLiteral("Vendedor")] = q(recibo::Txt(d, QStringLiteral("Vendedor")));
    l.v[QStringLiteral("Empresa")] = q(recibo::Txt(d, QStringLiteral("Empresa")));
    l.v[QStringLiteral("Operador")] = q(rotuloOperador_);
    l.v[QStringLiteral("Maquina")] = q(rotuloCaixa_);
    l.v[QStringLiteral("Mesa")] = q(mesa);
    l.numero = numero;
    l.empresa = recibo::Txt(d, QStringLiteral("Empresa"));
    // Taken before the append, the size is exactly the position the new row will have.
    documentos_.insert(chaveDocumento(l.empresa, numero), static_cast<int>(linhas_.size()));
    linhas_.push_back(l);
  }

  // The "G" row of a listed document.
  void documento(const TDataSet& d) {
    const QString numero = recibo::Txt(d, QStringLiteral("Numero"));
    const QString empresa = recibo::Txt(d, QStringLiteral("Empresa"));
    TZQuery e;
    AbreConsultaParametros(&e, s_.Rede,
                           QStringLiteral("select datahoraemissao from caixa where empresa=:e and ") +
                               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                               QStringLiteral(" limit 0,1"),
                           {{QStringLiteral("e"), empresa}, {QStringLiteral("d"), numero}});
    // A document without a till movement is still listed, with a null issue moment.
    listaDocumento(d, e.IsEmpty() ? QStringLiteral("null") : dataHora(e, QStringLiteral("datahoraemissao")),
                   QStringLiteral("0"));
    // Adds up the listed documents for the "Total com Pag" row; semPagamento later takes off those
    // it finds without a receivable.
    totalPago_ += recibo::Num(d, QStringLiteral("Total"));
  }

  // Keeps the answers by product and company, so a product sold many times in the period is looked
  // up once.
  QString fornecedor(const QString& codigo, const QString& empresa) {
    const QString chave = codigo + u';' + empresa;
    auto it = fornecedores_.find(chave);
    if (it == fornecedores_.end()) {
      LocalizaCampo(QStringLiteral("estoque"), s_.Rede, QStringLiteral("Codigo;Empresa"), chave,
                    QStringLiteral("tipoproduto,fornecedor"));
      // The lookup leaves its answer in a shared variable, so it is read at once; position 2 is
      // the supplier because of the order of the fields requested above.
      it = fornecedores_.insert(chave, ResultadoLocaliza[2]);
    }
    return *it;
  }

  // The "I" row of an item (of a sale, service order or production order).
  Linha item(const TDataSet& it, const QString& numero) {
    Linha l;
    const QString codigo = recibo::Txt(it, QStringLiteral("Codigo"));
    const QString empresa = recibo::Txt(it, QStringLiteral("empresa"));
    const double rel = recibo::Num(it, QStringLiteral("qtderelacionada"));
    const double qtde = recibo::Num(it, QStringLiteral("qtde"));
    l.v[QStringLiteral("Tipo")] = q(QStringLiteral("I"));
    l.v[QStringLiteral("Numero")] = q(numero);
    l.v[QStringLiteral("Codigo")] = q(codigo);
    l.v[QStringLiteral("Descricao")] = q(recibo::Txt(it, QStringLiteral("Descricao")));
    l.v[QStringLiteral("PrecoVenda")] = n(recibo::Num(it, QStringLiteral("PrecoVenda")));
    // Converts to the product's units when there is a related quantity: 3 packs of 12 give 36,
    // while a related quantity of 0 leaves 3.
    l.v[QStringLiteral("Qtde")] = n(rel > 0 ? qtde * rel : qtde);
    l.v[QStringLiteral("Desconto")] = n(recibo::Num(it, QStringLiteral("desconto")));
    l.v[QStringLiteral("Acrescimo")] = n(recibo::Num(it, QStringLiteral("acrescimo")));
    l.v[QStringLiteral("VlDesconto")] = n(recibo::Num(it, QStringLiteral("vldesconto")));
    l.v[QStringLiteral("VlAcrescimo")] = n(recibo::Num(it, QStringLiteral("vlacrescimo")));
    l.v[QStringLiteral("TotalProdutos")] = n(recibo::Num(it, QStringLiteral("total")));
    l.v[QStringLiteral("CodigoFornecedor")] = q(recibo::Txt(it, QStringLiteral("codigofornecedor")));
    l.v[QStringLiteral("Empresa")] = q(empresa);
    l.v[QStringLiteral("Fornecedor")] = q(fornecedor(codigo, empresa));
    l.v[QStringLiteral("Operador")] = q(rotuloOperador_);
    l.v[QStringLiteral("Maquina")] = q(rotuloCaixa_);
    return l;
  }

  void vendas() {
    // By their issue moment: a document stored without one (the till's return
    // of an exchange, a dispatch note) is taken by its day, never left out.
    const QString datas =
        f_.UsarEmissao
            ? QString(QStringLiteral(" and ") +
                      PeriodoDoRelatorioSql(QStringLiteral("Data"), MomentoDaVendaSql(), f_.Inicio, f_.Fim, true))
            : QString(QStringLiteral(" and Data>=") + DataSql(f_.Inicio.left(10)) + QStringLiteral(" and Data<=") +
                      DataSql(f_.Fim.left(10)));
    TZQuery z;
    // The till is not part of the query, because it can be told by the number or by the
    // workstation; that test is made row by row below.
    abre(z, QStringLiteral("select * from venda where (Tipo=1 or Tipo=7 or tipo='E') ") + condEmpresa_ + datas +
                (operador_.isEmpty() ? QString() : QStringLiteral(" and operador=") + q(operador_)) +
                QStringLiteral(" order by data,numero"));
    const bool expedicao = f_.SistemaAtivo == u"Expedição";
    for (z.First(); !z.Eof(); z.Next()) {
      avanca();
      const QString numero = recibo::Txt(z, QStringLiteral("Numero"));
      const QString tipo = recibo::Txt(z, QStringLiteral("Tipo"));
      const bool tipoVenda = tipo == u"1" || tipo == u"7";
      if (tipoVenda &&
          (caixa_.isEmpty() || doCaixaRelatorio(numero, recibo::Txt(z, QStringLiteral("maquina")), caixa_))) {
        // A listed sale counts through its own "G" row, an unlisted one through the summary; doing
        // both would count it twice.
        if (f_.Vendas) {
          documento(z);
        } else if (numero.contains(u"VN")) {
          ++resumo_.Vendas;
          resumo_.Total += recibo::Num(z, QStringLiteral("Total"));
        }
      }
      const bool listaItens = f_.Vendas && f_.Produtos;
      TZQuery it;
      // The items are read even when they will not be listed, since the summary needs their
      // quantities. Those of tipo "X" are left out here.
      AbreConsulta(&it, s_.Rede,
                   QStringLiteral("select * from vendadet where Numero=") + q(numero) +
                       QStringLiteral(" and tipo<>'X' and Empresa=") + q(recibo::Txt(z, QStringLiteral("Empresa"))));
      for (it.First(); !it.Eof(); it.Next()) {
        const QString tipoItem = recibo::Txt(it, QStringLiteral("Tipo"));
        const bool itemVenda = tipoItem == u"1" || tipoItem == u"7";
        // Each item is tested against the till by its own number and workstation. A dispatch item
        // passes without that test, but only when the dispatch system is the active one.
        const bool passa =
            (itemVenda && (caixa_.isEmpty() || doCaixaRelatorio(recibo::Txt(it, QStringLiteral("Numero")),
                                                                recibo::Txt(it, QStringLiteral("maquina")), caixa_))) ||
            (expedicao && tipoItem == u"E");
        if (!passa) continue;
        if (itemVenda &&
            (f_.Empresa.isEmpty() || IgualComoBanco(recibo::Txt(it, QStringLiteral("Empresa")), f_.Empresa))) {
          Linha l = item(it, numero);
          // The whole sale's total is repeated on each of its items; it does no harm to the sum of
          // sales, because query 15 does not read "I" rows.
          l.v[QStringLiteral("Total")] = n(recibo::Num(z, QStringLiteral("total")));
          if (listaItens) {
            linhas_.push_back(l);
          } else {
            // Not listed, the items still count in the summary, in the
            // product's units: those of the sales and those given back.
            const double rel = recibo::Num(it, QStringLiteral("qtderelacionada"));
            const double qtde = recibo::Num(it, QStringLiteral("qtde"));
            // Two packs of 12 add 24. The number decides which sum takes them: "VN" goes to the
            // items sold and "DV" to those given back.
            if (numero.contains(u"VN")) resumo_.Itens += rel > 0 ? qtde * rel : qtde;
            if (numero.contains(u"DV")) resumo_.Devolvidos += rel > 0 ? qtde * rel : qtde;
          }
        }
        // A dispatch note uses the item's columns for other values: with 10 units on the line and
        // 4 in LucroPresumido, Qtde shows 4 and TotalProdutos the remaining 6, while
        // CodigoFornecedor carries the header's Placa.
        if (listaItens && expedicao && tipo == u"E") {
          Linha l = item(it, numero);
          const double entregue = recibo::Num(it, QStringLiteral("LucroPresumido"));
          l.v[QStringLiteral("Total")] = n(recibo::Num(z, QStringLiteral("total")));
          l.v[QStringLiteral("Vendedor")] = q(recibo::Txt(z, QStringLiteral("vendedor")));
          l.v[QStringLiteral("CodigoFornecedor")] = q(recibo::Txt(z, QStringLiteral("Placa")));
          l.v[QStringLiteral("Qtde")] = n(entregue);
          l.v[QStringLiteral("TotalProdutos")] = n(recibo::Num(it, QStringLiteral("Qtde")) - entregue);
          // Removed from the row, these are stored as null, so a discount the sale already gave is
          // not added again.
          for (const char* c : {"Desconto", "Acrescimo", "VlDesconto", "VlAcrescimo"})
            l.v.remove(QString::fromLatin1(c));
          linhas_.push_back(l);
        }
      }
    }
  }

  bool temPagamento(const QString& empresa, const QString& condicao) {
    TZQuery r;
    // The caller's condition may hold an "or"; the parentheses keep it from reaching rows of other
    // companies. It arrives as finished SQL, so its texts must be quoted before.
    AbreConsulta(&r, s_.Rede,
                 QStringLiteral("select recno from recpag where Empresa=") + q(empresa) + QStringLiteral(" and (") +
                     condicao + QStringLiteral(") limit 0,1"));
    return !r.IsEmpty();
  }
  // A receivable of one of these documents (each number itself or with "-" and
  // a suffix): a document whose number only begins with one of them is no payment.
  bool temPagamento(const QString& empresa, const QStringList& documentos) {
    // The list needs at least one number, or the parentheses below would be empty.
    ParametrosSql p{{QStringLiteral("e"), empresa}};
    QStringList ou;
    for (const QString& d : documentos) {
      // The size grows with each number, so the names come out as d1, d2 and so on, after the
      // company's "e".
      const QString nome = QStringLiteral("d") + QString::number(p.size());
      p.append({nome, d});
      ou << CondicaoEntradasDoDocumento(QStringLiteral("Documento"), nome);
    }
    TZQuery r;
    AbreConsultaParametros(&r, s_.Rede,
                           QStringLiteral("select recno from recpag where Empresa=:e and (") +
                               ou.join(QStringLiteral(" or ")) + QStringLiteral(") limit 0,1"),
                           p);
    return !r.IsEmpty();
  }

  void itensDe(const QString& tabela, const QString& numero, const QString& empresa, const QString& extra) {
    TZQuery it;
    AbreConsulta(&it, s_.Rede,
                 QStringLiteral("select * from ") + tabela + QStringLiteral(" where Numero=") + q(numero) + extra +
                     QStringLiteral(" and Empresa=") + q(empresa));
    for (it.First(); !it.Eof(); it.Next()) linhas_.push_back(item(it, numero));
  }

  // Takes the orders by whole days of their date, whatever minutes the filter holds, and lists
  // those with a receivable; an order without one is left to semPagamento.
  void ordensServico() {
    TZQuery z;
    abre(z, QStringLiteral("select * from os where Tipo=0 ") + condEmpresa_ + QStringLiteral(" and Data>=") +
                DataSql(f_.Inicio.left(10)) + QStringLiteral(" and Data<=") + DataSql(f_.Fim.left(10)) +
                (operador_.isEmpty() ? QString() : QStringLiteral(" and operador=") + q(operador_)) +
                QStringLiteral(" order by Data,Numero"));
    for (z.First(); !z.Eof(); z.Next()) {
      avanca();
      const QString numero = recibo::Txt(z, QStringLiteral("Numero"));
      const QString empresa = recibo::Txt(z, QStringLiteral("Empresa"));
      const QString nf = recibo::Txt(z, QStringLiteral("NF"));
      QStringList proprios{numero};
      // The receivable may be filed under the invoice instead of the order, so both numbers are
      // tried; a blank invoice is left out of the search.
      if (!nf.trimmed().isEmpty()) proprios << nf;
      if (!temPagamento(empresa, proprios)) continue;
      if (!caixa_.isEmpty() && !doCaixaRelatorio(numero, recibo::Txt(z, QStringLiteral("maquina")), caixa_)) continue;
      documento(z);
      // Only the lines the order sold: not those removed ("R") or given back ("X").
      if (f_.Produtos) itensDe(QStringLiteral("osdet"), numero, empresa, QStringLiteral(" and tipo not in ('X','R')"));
    }
  }

  // Starts from the till movements of the period and not from the orders' own dates, so an order
  // made earlier appears when its payment falls in the period.
  void ordensProducao() {
    TZQuery z;
    abre(z, QStringLiteral("select * from caixa where ") + periodoDoCaixa() + condEmpresa_ +
                QStringLiteral(" and substring(documento,1,2)=") + q(QStringLiteral("OP")) +
                QStringLiteral(" order by DataHoraEmissao,Documento"));
    for (z.First(); !z.Eof(); z.Next()) {
      avanca();
      TZQuery op;
      AbreConsulta(&op, s_.Rede,
                   QStringLiteral("select * from producao where numero=") +
                       q(recibo::Txt(z, QStringLiteral("Documento")).left(14)) + QStringLiteral(" and empresa=") +
                       q(recibo::Txt(z, QStringLiteral("Empresa"))));
      if (op.IsEmpty()) continue;
      const QString numero = recibo::Txt(op, QStringLiteral("Numero"));
      const QString empresa = recibo::Txt(op, QStringLiteral("Empresa"));
      const QString cond = QStringLiteral("Documento like ") + q(numero + QStringLiteral("-%")) +
                           QStringLiteral(" or  Documento like ") +
                           q(recibo::Txt(op, QStringLiteral("NF")) + QStringLiteral("-%"));
      // Several movements can belong to one order; the map of documents lets it be listed and
      // totalled once.
      if (!temPagamento(empresa, cond) || documentos_.contains(chaveDocumento(empresa, numero))) continue;
      documento(op);
      if (f_.Produtos) itensDe(QStringLiteral("produtos"), numero, empresa, QString());
    }
  }

  // Returns the table's name even when no payments are asked for: query 16 opens it in either case
  // and then finds it empty. The caller has to drop it.
  QString pagamentosTabela() {
    const QString nome = NomeTabelaTemporaria(s_.Rede, s_.Login.IdVendedor);
    CriaTabelaTrabalho(
        nome,
        QStringLiteral("select empresa, formapagamento, documento, datadocumento, datavencimento, "
                       "valorprevisto, datapagamento, valorreal,recno from ") +
            s_.Rede->Database() + QStringLiteral(".recpag"),
        [](const QString& s) { return ExecutaSqlLocal(s); }, false);
    if (!f_.MostrePagamento) return nome;
    struct Pagamento {
      QString empresa, forma, documento;
      double valor = 0;
    };
    // The vector keeps the lines in the order first met, and the hash tells where in it each
    // document and form stands.
    std::vector<Pagamento> resumo;
    QHash<QString, size_t> indice;
    QStringList valores;
    // These numbers give the printed order; 0 is kept for the total, which query 16 sorts to the
    // end.
    int recno = 2;
    double totalPagamentos = 0;
    QString ultimaEmpresa;
    for (const Linha& g : linhas_) {
      // The stored literal includes its quotes, hence the comparison with 'G' in quotes. Rows
      // without a number are totals and have no payments.
      if (g.v.value(QStringLiteral("Tipo")) != u"'G'" || g.numero.isEmpty()) continue;
      // The document's own entries: a document whose number only begins with
      // this one (sale 4 of till "1" and of till "10") pays nothing of it.
      TZQuery r;
      AbreConsultaParametros(
          &r, s_.Rede,
          QStringLiteral("select empresa,formapagamento,documento,datadocumento,datavencimento,valorprevisto,"
                         "datapagamento,valorreal,valororiginal from recpag where ") +
              CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
              QStringLiteral(" and Empresa=:e order by documento, datadocumento"),
          {{QStringLiteral("d"), g.numero}, {QStringLiteral("e"), g.empresa}});
      for (r.First(); !r.Eof(); r.Next()) {
        const QString empresa = recibo::Txt(r, QStringLiteral("empresa"));
        const QString forma = recibo::Txt(r, QStringLiteral("formapagamento"));
        const QString doc = recibo::Txt(r, QStringLiteral("documento"));
        const double original = recibo::Num(r, QStringLiteral("valororiginal"));
        if (f_.Detalhado) {
          // The texts go in through a single arg call, which replaces them together, so a form
          // containing something like "%5" is not taken for a placeholder.
          valores << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,%8,%9)")
                         .arg(recno++)
                         .arg(q(empresa), q(forma), q(doc), data(r, QStringLiteral("datadocumento")),
                              data(r, QStringLiteral("datavencimento")), q(n(original)),
                              data(r, QStringLiteral("datapagamento")),
                              q(n(recibo::Num(r, QStringLiteral("valorreal")))));
        } else {
          // One line per document and form, under the document's number (the
          // first 14 characters of its entries for a two-character till, but
          // "VN-00000007/1-" for till "1"), the form as the database compares it
          // ("CARTAO" and "Cartão " are one line); another company's document
          // of the same number has lines of its own.
          const QString chave = chaveDocumento(g.empresa, g.numero) + QChar(0) + ChaveComoBanco(forma);
          // Three card entries of 50 and one cash entry of 20 on the same document become two
          // lines, 150 and 20.
          if (indice.contains(chave)) resumo[indice.value(chave)].valor += original;
          else {
            indice.insert(chave, resumo.size());
            resumo.push_back({empresa, forma, g.numero, original});
          }
        }
        // Both modes add the original amount, so the total does not depend on the detail chosen.
        totalPagamentos += original;
        ultimaEmpresa = empresa;
      }
    }
    if (f_.Detalhado && !valores.isEmpty())
      ExecutaSqlLocal(QStringLiteral("INSERT INTO ") + nome +
                      QStringLiteral("(recno, empresa, formapagamento, documento, datadocumento, datavencimento, "
                                     "valorprevisto, datapagamento, valorreal)  VALUES ") +
                      valores.join(u','));
    if (!f_.Detalhado && !resumo.empty()) {
      QStringList l;
      for (const Pagamento& p : resumo)
        l << QStringLiteral("(%1,%2,%3,%4,%5)")
                 .arg(recno++)
                 .arg(q(p.empresa), q(p.forma), q(p.documento), q(n(p.valor)));
      ExecutaSqlLocal(QStringLiteral("INSERT INTO ") + nome +
                      QStringLiteral("(recno, empresa, formapagamento, documento, valorprevisto)  VALUES ") +
                      l.join(u','));
    }
    if (totalPagamentos > 0)
      // The total's row keeps the number 0 the work table's key gave it before
      // (its copied recno has no default).
      ExecutaSqlLocal(QStringLiteral("INSERT INTO ") + nome +
                      QStringLiteral("(recno, empresa, formapagamento, documento, valorprevisto)  VALUES (0,") +
                      q(ultimaEmpresa) + u',' + q(QString()) + u',' + q(QStringLiteral("Total")) + u',' +
                      q(n(totalPagamentos)) + u')');
    return nome;
  }

  // Goes through sales, service orders and production orders from the given day onward, with no
  // end date, and marks with Mesa "1" those that have no receivable.
  void semPagamento() {
    const QString data = DataSql(f_.DataSemPagamento);
    const QString colunas = QStringLiteral(
        "select Empresa, Numero, nf, maquina, Tipo, Cliente, Data, DescontoTotal, Total, CupomFiscal, "
        "Vendedor, Operador from ");
    const QStringList consultas = {
        colunas + QStringLiteral("venda where data>=") + data + condEmpresa_ +
            QStringLiteral(" and (Tipo=1 or Tipo=7 or tipo=") + q(QStringLiteral("E")) +
            QStringLiteral(") order by Data,Numero"),
        colunas + QStringLiteral("os where data>=") + data + condEmpresa_ + QStringLiteral(" and Tipo=") +
            q(QStringLiteral("0")) + QStringLiteral(" order by Data,Numero"),
        colunas + QStringLiteral("producao where data>=") + data + condEmpresa_ + QStringLiteral(" and Tipo=") +
            q(QStringLiteral("Z")) + QStringLiteral(" order by Data,Numero")};
    double totalSem = 0;
    for (const QString& sql : consultas) {
      TZQuery z;
      abre(z, sql);
      for (z.First(); !z.Eof(); z.Next()) {
        avanca();
        const QString numero = recibo::Txt(z, QStringLiteral("Numero"));
        const QString empresa = recibo::Txt(z, QStringLiteral("empresa"));
        if (temPagamento(empresa, QStringList{numero})) continue;
        const double total = recibo::Num(z, QStringLiteral("Total"));
        // A document already listed as paid changes sides instead of getting a second row: its
        // amount leaves the paid total and its mark becomes "1".
        auto g = documentos_.find(chaveDocumento(empresa, numero));
        if (g != documentos_.end()) {
          // The subtraction is written as an expression that the database works out at the insert.
          // From 500, documents of 80 and then 20 give "((500)-(80))-(20)", which is stored as
          // 400; the parentheses keep the steps in order.
          if (totalPago_ > 0)
            for (Linha& l : linhas_)
              if (l.v.value(QStringLiteral("Vendedor")) == q(QStringLiteral("Total com Pag")))
                l.v[QStringLiteral("Total")] =
                    QStringLiteral("(%1)-(%2)").arg(l.v.value(QStringLiteral("Total")), n(total));
          linhas_[static_cast<size_t>(*g)].v[QStringLiteral("Mesa")] = q(QStringLiteral("1"));
        } else {
          const QString dia = recibo::Data(z, QStringLiteral("Data"));
          // An unlisted document has no till moment to show, so it gets its own day at one second
          // past midnight.
          listaDocumento(z, dia.isEmpty() ? QStringLiteral("null") : DataHoraSql(dia + QStringLiteral(" 00:00:01")),
                         QStringLiteral("1"));
        }
        totalSem += total;
      }
    }
    if (totalSem > 0) {
      Linha l = documentoVazio();
      // Mesa "1" puts this total in the unpaid group, and being appended last it follows the
      // documents it sums.
      l.v[QStringLiteral("Mesa")] = q(QStringLiteral("1"));
      l.v[QStringLiteral("Vendedor")] = q(QStringLiteral("Total sem Pag"));
      l.v[QStringLiteral("Total")] = n(totalSem);
      linhas_.push_back(l);
    }
  }
  // The leading :: calls the free function; without it this one would call itself.
  static QString data(const TDataSet& d, const QString& c) { return ::data(d, c); }

  // NFC-e issued offline or awaiting authorisation, of any date: a line of
  // their own (Tipo "N") that the template prints in a band of its own.
  void nfce() {
    // Pairs the state as stored in the database with the text to print, so a line reads "NFCe(",
    // the environment, ") OFF LINE - " and the sale's number. The accents are why both go through
    // fromUtf8.
    const std::pair<const char*, const char*> estados[] = {{"NFCEOFFLINE", ") OFF LINE - "},
                                                           {"Pendente Autorização", ") Pendente Autorização - "}};
    for (const auto& [estado, texto] : estados) {
      TZQuery z;
      // Company and till narrow these notes; the period and the operator do not.
      AbreNfceNaoAutorizadas(s_.Rede, z, f_.Empresa, caixa_, QString::fromUtf8(estado));
      for (z.First(); !z.Eof(); z.Next()) {
        Linha l;
        l.v[QStringLiteral("Tipo")] = q(QStringLiteral("N"));
        l.v[QStringLiteral("Forma")] = q(QStringLiteral("NFCe(") + recibo::Txt(z, QStringLiteral("ambiente")) +
                                         QString::fromUtf8(texto) + recibo::Txt(z, QStringLiteral("numero")));
        linhas_.push_back(l);
      }
    }
  }

  // Writes the rows in the order they were appended, since the queries that list them sort by
  // recno.
  void grava() {
    static const QStringList colunas = {QStringLiteral("Tipo"),          QStringLiteral("Forma"),
                                        QStringLiteral("Valor"),         QStringLiteral("Numero"),
                                        QStringLiteral("Maquina"),       QStringLiteral("Cliente"),
                                        QStringLiteral("Vendedor"),      QStringLiteral("Data"),
                                        QStringLiteral("Emissao"),       QStringLiteral("DescontoTotal"),
                                        QStringLiteral("Total"),         QStringLiteral("Codigo"),
                                        QStringLiteral("Descricao"),     QStringLiteral("Fornecedor"),
                                        QStringLiteral("PrecoVenda"),    QStringLiteral("Qtde"),
                                        QStringLiteral("VlDesconto"),    QStringLiteral("VlAcrescimo"),
                                        QStringLiteral("TotalProdutos"), QStringLiteral("CodigoFornecedor"),
                                        QStringLiteral("CupomFiscal"),   QStringLiteral("Empresa"),
                                        QStringLiteral("Desconto"),      QStringLiteral("Acrescimo"),
                                        QStringLiteral("Operador"),      QStringLiteral("Mesa")};
    const QString cabeca = QStringLiteral("insert into ") + tabelaRelatorio(s_) + QStringLiteral(" (") +
                           colunas.join(u',') + QStringLiteral(") values ");
    QStringList lote;
    // Sends a batch as one insert; with nothing waiting it does nothing, so an empty report runs
    // no incomplete statement.
    const auto descarrega = [&] {
      if (!lote.isEmpty()) ExecutaSqlTmp(cabeca + lote.join(u','));
      lote.clear();
    };
    for (const Linha& l : linhas_) {
      QStringList v;
      for (const QString& c : colunas) v << l.v.value(c, QStringLiteral("null"));
      lote << u'(' + v.join(u',') + u')';
      // Limits the size of a single statement: 1200 rows go out as 500, 500 and a last 200 after
      // the loop.
      if (lote.size() >= 500) descarrega();
    }
    descarrega();
  }

  const SessaoCaixa& s_;
  const FiltroRelatorioCaixa& f_;
  const ProgressoRelatorio& p_;
  QString operador_, caixa_, rotuloOperador_, rotuloCaixa_, condEmpresa_;
  // Rows are only ever appended. The totals and the map of documents refer to them by position, so
  // removing or inserting one in between would send later changes to the wrong row.
  std::vector<Linha> linhas_;
  // The running sums of the "C" and "E" rows, by the row's position in linhas_.
  QHash<int, double> valores_;
  // The "G" row of each listed document: its company and number (numbered per
  // company, two companies' documents may share a number), keyed as the
  // database compares them.
  QHash<QString, int> documentos_;
  static QString chaveDocumento(const QString& Empresa, const QString& Numero) {
    // The zero character between the parts keeps company "1" with number "12" apart from company
    // "11" with number "2".
    return ChaveComoBanco(Empresa) + QChar(0) + ChaveComoBanco(Numero);
  }
  QHash<QString, QString> fornecedores_;
  double totalPago_ = 0;
  // The sales of the period that are not listed ("S" row of the report table).
  struct {
    int Vendas = 0;
    double Total = 0, Itens = 0, Devolvidos = 0;
  } resumo_;
};

}  // namespace

void AbreNfceNaoAutorizadas(TZConnection* Rede, TZQuery& Consulta, const QString& Empresa, const QString& Caixa,
                            const QString& Autorizacao) {
  QString prefixo;
  // These optional conditions end in " and " because they stand before the fixed ones.
  if (!Empresa.isEmpty()) prefixo += QStringLiteral("danfe.empresa=") + q(Empresa) + QStringLiteral(" and ");
  if (!Caixa.isEmpty()) prefixo += QStringLiteral("danfe.maquina=") + q(Caixa) + QStringLiteral(" and ");
  // The inner join leaves out a note that has no sale of the same company and number. Both tables
  // have columns of the same name, so each column is given with its table.
  AbreConsulta(&Consulta, Rede,
               QStringLiteral("select venda.numero,venda.cliente,danfe.ambiente from danfe inner join venda on "
                              "venda.empresa=danfe.empresa and venda.numero=danfe.numero where ") +
                   prefixo + QStringLiteral("danfe.autorizacao=") + q(Autorizacao) +
                   QStringLiteral(" and danfe.tiponfcnfe=") + q(QStringLiteral("NFC")) +
                   // The movement's note stands in that state: not a note left
                   // pending before the one the authority answered.
                   QStringLiteral(" and ") + NotaDoMovimentoSql(QStringLiteral("danfe")) +
                   QStringLiteral(" order by venda.numero"));
}

QString ColetaRelatorioCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                             const ProgressoRelatorio& Progresso) {
  return Coleta(Sessao, Filtro, Progresso).executa();
}

// ---- The report stage ---------------------------------------------------------

namespace {

// The mark is placed between quotes as it is, so it has to be a constant without apostrophes. The
// function locate counts from 1 and returns 0 when the mark is absent.
QString contem(const char* marca, const char* coluna = "forma") {
  return QStringLiteral("locate('%1',%2)>0").arg(QString::fromUtf8(marca), QString::fromLatin1(coluna));
}
// This is not the full opposite of contem: a null column makes both conditions null, and such a
// row passes neither.
QString naoContem(const char* marca, const char* coluna = "forma") {
  return QStringLiteral("locate('%1',%2)=0").arg(QString::fromUtf8(marca), QString::fromLatin1(coluna));
}

// The queries are told apart by their number alone. Without a connection given, the one that holds
// the report table is used.
void abreZq(const SessaoCaixa& S, int n, const QString& sql, TZConnection* conexao = nullptr) {
  AbreConsulta(DbFrp->Zq(n), conexao ? conexao : conexaoTmp(S), sql);
}

}  // namespace

// Needs the tables filled by ColetaRelatorioCaixa, and itself adds a "D" row before query 10 in
// one of its two cases, so running it twice on the same table would add that row again.
void AbreDadosRelatorioCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                             const QString& TabelaPagamentos) {
  const QString t = tabelaRelatorio(Sessao);
  const QString operador = TiraEspacos(MaiusculoSemAspas(Filtro.Operador));
  const QString caixa = Filtro.Caixa.trimmed();
  // Sellers: the "E" rows that are no movement kind and no form of payment.
  const QString vendedores =
      QStringLiteral("select forma,valor from ") + t + QStringLiteral(" where tipo='E' and ") + naoContem("( + )") +
      QStringLiteral(" and ") + naoContem("( - )") + QStringLiteral(" and ") + naoContem(" CAIXA INICIAL") +
      QStringLiteral(" and ") + naoContem("( # )") + QStringLiteral(" and not exists (select 1 from ") +
      Sessao.Rede->Database() + QStringLiteral(".formapag f where f.descricao collate utf8mb4_unicode_ci=") + t +
      QStringLiteral(".forma collate utf8mb4_unicode_ci) order by recno");
  // The sales: the listed ones ("G", "I") and the summary of those not listed ("S").
  const QString vendas = QStringLiteral("(select coalesce(sum(if(tipo='S',valor,1)),0) from ") + t +
                         QStringLiteral(" where tipo='S' or (tipo='G' and ") + contem("VN", "numero") +
                         QStringLiteral(")) qtdevendas");
  abreZq(Sessao, 1,
         QStringLiteral("select forma,valor from ") + t + QStringLiteral(" where Tipo='C' or ") + contem("( + )") +
             QStringLiteral(" or ") + contem("( - )") + QStringLiteral(" or ") + contem("( # )") +
             QStringLiteral(" order by recno"));
  // The same text serves as a subquery in query 12, so the sellers listed and their sum cannot
  // differ. Both sides of its comparison name the collation, as the two tables may be defined with
  // different ones.
  abreZq(Sessao, 2, vendedores);
  // Sorting by mesa first puts the paid documents and their total ahead of the unpaid ones, even
  // where an unpaid document was collected earlier.
  abreZq(Sessao, 3,
         QStringLiteral("select empresa,if(maquina='TD','Todos',maquina) maquina,mesa,operador,numero,cliente,"
                        "vendedor,data,emissao,descontototal,cupomfiscal,total,vldesconto from ") +
             t + QStringLiteral(" where tipo='G' order by mesa,recno"));
  abreZq(Sessao, 4,
         QStringLiteral("select numero,codigo,descricao,qtde,desconto,acrescimo,totalprodutos,fornecedor,"
                        "codigofornecedor,vldesconto,vlacrescimo from ") +
             t + QStringLiteral(" where tipo='I' order by recno"));
  abreZq(Sessao, 5, QStringLiteral("select SUM(DESCONTO) from ") + t + QStringLiteral(" where tipo='G' or tipo='I'"));
  // Money put in and the opening cash together; query 11 gives the money taken out.
  abreZq(Sessao, 6,
         QStringLiteral("select sum(valor) valor from ") + t + QStringLiteral(" where ") + contem("( + )") +
             QStringLiteral(" or ") + contem("CAIXA INICIAL"));
  abreZq(Sessao, 7,
         QStringLiteral("select valor from ") + t + QStringLiteral(" where ") + contem("( - )") +
             QStringLiteral(" order by recno"));
  // One place of the report with two meanings, chosen by the filter: the unpaid documents, or the
  // listed orders. The two queries return the same columns, total and titulo. In the first,
  // numero<>'' keeps the total rows from being added to the documents they sum.
  abreZq(Sessao, 8,
         Filtro.SemPagamento ? QString(QStringLiteral("select coalesce(sum(total),0) total,'OP sem pag' titulo from ") +
                                       t + QStringLiteral(" where tipo='G' and numero<>'' and mesa='1'"))
                             : QString(QStringLiteral("select coalesce(sum(total),0) total,'OS / OP R$' titulo from ") +
                                       t + QStringLiteral(" where tipo='G' and (") + contem("OS", "numero") +
                                       QStringLiteral(" or ") + contem("OP", "numero") + u')'));
  // The items given back: the listed returns' and the summary of those not listed.
  QString devolvidos = QStringLiteral("select coalesce(sum(qtde),0) from ") + t +
                       QStringLiteral(" where (tipo='I' or tipo='S') and ") + contem("DV", "numero");
  abreZq(Sessao, 9, devolvidos);
  // With sales, service orders and products listed, the rows hold the discounts: the items' in
  // vldesconto and the documents' own in descontototal. Otherwise part of them is missing from the
  // table, and the sales are asked.
  if (Filtro.Vendas && Filtro.Os && Filtro.Produtos) {
    abreZq(Sessao, 10,
           QStringLiteral("select coalesce(sum(vldesconto),0)+coalesce(sum(descontototal),0) total,") + vendas +
               QStringLiteral(" from ") + t);
  } else {
    // The period's discount read from the sales themselves: each sale's own
    // discount once (also of a sale without items), and its sold items'
    // discounts: a removed line ("R") or one given back in an exchange ("X")
    // gave none, and a dispatch note's line ("E") is a copy of a sale's line
    // whose discount the sale already gave, as the listed sales count them.
    // The sales are those the list
    // takes: of the period by their issue moment when the report chooses them
    // so (to the minute typed, where their day would bring in the whole day's),
    // and of the till asked for (its number in theirs, or their workstation).
    // Each bound as the list takes it: typed to the minute, by the sale's
    // moment (one with none by its day); a bare date, by the day.
    const QString momento = MomentoDaVendaSql();
    // Writes one bound. With a minute typed it reads: moment>=:inicio or moment is null and
    // Data>=:diainicio. In SQL "and" binds before "or", so the day counts only where there is no
    // moment, and the outer parentheses keep the "or" within this bound.
    const auto limite = [&](const QString& Texto, const QString& Op, const char* Momento, const char* Dia) -> QString {
      const QString peloDia = QStringLiteral("venda.Data") + Op + u':' + QLatin1String(Dia);
      if (!MomentoDoPeriodo(Texto).isValid()) return peloDia;
      return QStringLiteral("(") + momento + Op + u':' + QLatin1String(Momento) + QStringLiteral(" or ") + momento +
             QStringLiteral(" is null and ") + peloDia + u')';
    };
    // Used twice in the statement below, for the sales and for their items, so both sums cover the
    // same sales and share one set of parameters.
    const QString vendasDoPeriodo =
        QStringLiteral(" where (venda.Tipo=1 or venda.Tipo=7 or venda.tipo='E')") +
        (Filtro.Empresa.isEmpty() ? QString() : QStringLiteral(" and venda.empresa=:empresa")) +
        (Filtro.UsarEmissao
             ? QString(QStringLiteral(" and ") + limite(Filtro.Inicio, QStringLiteral(">="), "inicio", "diainicio") +
                       QStringLiteral(" and ") + limite(Filtro.Fim, QStringLiteral("<="), "fim", "diafim"))
             : QString(QStringLiteral(" and venda.Data>=:inicio and venda.Data<=:fim"))) +
        (operador.isEmpty() ? QString() : QStringLiteral(" and venda.operador=:operador")) +
        (caixa.isEmpty() ? QString()
                         : QStringLiteral(" and (substring(venda.numero,13,2)=:caixa or venda.maquina=:caixa)"));
    // Takes the quotes off a literal so it can be bound as a value: 'abc' becomes abc. The
    // unquoted word null becomes an empty QVariant, which binds as NULL.
    const auto valorSql = [](const QString& Literal) {
      return Literal == QLatin1String("null") ? QVariant() : QVariant(Literal.mid(1, Literal.size() - 2));
    };
    ParametrosSql valores =
        Filtro.UsarEmissao ? ParametrosSql{{QStringLiteral("diainicio"), valorSql(DataSql(Filtro.Inicio.left(10)))},
                                           {QStringLiteral("diafim"), valorSql(DataSql(Filtro.Fim.left(10)))}}
                           : ParametrosSql{{QStringLiteral("inicio"), valorSql(DataSql(Filtro.Inicio.left(10)))},
                                           {QStringLiteral("fim"), valorSql(DataSql(Filtro.Fim.left(10)))}};
    // Bound under the same test that makes limite name :inicio; change the two together, or the
    // statement and its parameters no longer match. The end below follows the same rule.
    if (Filtro.UsarEmissao && MomentoDoPeriodo(Filtro.Inicio).isValid())
      valores.append({QStringLiteral("inicio"), valorSql(DataHoraSql(Filtro.Inicio))});
    // Reaches to the end of the minute typed, so a sale made some seconds into it still counts.
    if (Filtro.UsarEmissao && MomentoDoPeriodo(Filtro.Fim).isValid())
      valores.append({QStringLiteral("fim"), valorSql(FimDoMinutoSql(Filtro.Fim))});
    if (!Filtro.Empresa.isEmpty()) valores.append({QStringLiteral("empresa"), Filtro.Empresa});
    if (!operador.isEmpty()) valores.append({QStringLiteral("operador"), operador});
    if (!caixa.isEmpty()) valores.append({QStringLiteral("caixa"), caixa});
    TZQuery d;
    // Two separate sums, because joining the items repeats the sale's row: a sale with a discount
    // of 10 and three items would give 30. The coalesce turns the null of a period without sales
    // into 0.
    AbreConsultaParametros(&d, Sessao.Rede,
                           QStringLiteral("select coalesce((select sum(DescontoTotal) from venda") + vendasDoPeriodo +
                               QStringLiteral("),0)+coalesce((select sum(vendadet.vldesconto) from venda inner join "
                                              "vendadet on vendadet.empresa=venda.empresa and "
                                              "vendadet.numero=venda.numero") +
                               vendasDoPeriodo +
                               QStringLiteral(" and coalesce(vendadet.tipo,'') not in ('R','X','E')),0) total"),
                           valores);
    // Stored as a row of the report table, so that query 10 can return the discount and the number
    // of sales together, as it does in the other case.
    ExecutaSqlTmp(QStringLiteral("insert into ") + t + QStringLiteral(" (tipo,vldesconto) values ('D',") +
                  n(recibo::Num(d, QStringLiteral("total"))) + u')');
    abreZq(Sessao, 10,
           QStringLiteral("select coalesce(sum(vldesconto),0) total,") + vendas + QStringLiteral(" from ") + t +
               QStringLiteral(" where tipo='D'"));
  }
  const QString saidas =
      QStringLiteral("select coalesce(sum(valor),0) from ") + t + QStringLiteral(" where ") + contem("( - )");
  abreZq(Sessao, 11, saidas);
  abreZq(Sessao, 12, QStringLiteral("select sum(valor) vendedor from (") + vendedores + QStringLiteral(") v"));
  // What came in by form of payment: the "C" rows without the movement kinds and the opening cash,
  // which queries 6 and 11 sum.
  abreZq(Sessao, 13,
         QStringLiteral("select sum(valor) from ") + t + QStringLiteral(" where tipo='C' and ") + naoContem("( # )") +
             QStringLiteral(" and ") + naoContem("( + )") + QStringLiteral(" and ") + naoContem("( - )") +
             QStringLiteral(" and ") + naoContem("CAIXA INICIAL"));
  // Joins the unlisted items from the summary with the listed ones of sales; the returns' summary
  // row is kept out by its "DV".
  abreZq(Sessao, 14,
         QStringLiteral("select coalesce(sum(qtde),0) totalitens from ") + t +
             QStringLiteral(" where (tipo='S' and ") + naoContem("DV", "numero") + QStringLiteral(") or (tipo='I' and ") +
             contem("VN", "numero") + u')');
  // The "S" rows hold the unlisted sales and the "G" rows the listed ones. The total rows have no
  // number and so are not added on top.
  abreZq(Sessao, 15,
         QStringLiteral("select sum(total) total from ") + t + QStringLiteral(" where tipo='S' or (tipo='G' and ") +
             contem("VN", "numero") + u')');
  // The comparison gives 0 for numbered rows and 1 for the total, whose recno is 0, so the total
  // comes last. The table is on the local connection, hence the last argument.
  abreZq(Sessao, 16,
         QStringLiteral("select * from ") + TabelaPagamentos + QStringLiteral(" order by coalesce(recno,0)=0,recno"),
         conexaoLocal(Sessao));
  // One row made from the filter alone, with no table behind it, so the headings are there
  // whatever was collected.
  abreZq(Sessao, 17,
         QStringLiteral("select ") + q(caixa.isEmpty() ? QStringLiteral("TD") : caixa) + QStringLiteral(" maquina,") +
             q(operador.isEmpty() ? QStringLiteral("TD") : operador) + QStringLiteral(" operador,") +
             q(Filtro.Empresa.isEmpty() ? QStringLiteral("Todas as empresas") : Filtro.Empresa) +
             QStringLiteral(" empresa"));
  // Query 9 again with a name for its column. The text searched for must match the one above
  // letter by letter: when it is not found, replace changes nothing and the column stays unnamed.
  // Query 19 does the same on a copy, as saidas is constant.
  abreZq(Sessao, 18, devolvidos.replace(QStringLiteral("sum(qtde),0)"), QStringLiteral("sum(qtde),0) qtde")));
  abreZq(Sessao, 19, QString(saidas).replace(QStringLiteral("sum(valor),0)"), QStringLiteral("sum(valor),0) valor")));
  abreZq(Sessao, 20, QStringLiteral("select forma from ") + t + QStringLiteral(" where tipo='N' order by recno"));
}

QString ModeloRelatorioCaixa() { return QStringLiteral("fechamentocaixa07062019.fr3"); }

void MontaRelatorioCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                         const ProgressoRelatorio& Progresso, const std::function<void()>& AoMostrar) {
  RegistraModeloRelatorioCaixa();
  const QString pagamentos = ColetaRelatorioCaixa(Sessao, Filtro, Progresso);
  AtivaModuloFastReport(QStringLiteral("1"));
  // An error while the queries open or the report runs must not leave the report module active, so
  // it is switched off before the error goes on.
  try {
    AbreDadosRelatorioCaixa(Sessao, Filtro, pagamentos);
    if (DbFrp->Zq(1)->IsEmpty()) {
      AtivaModuloFastReport(QStringLiteral("0"));
      // When exporting, an empty report ends quietly, with no message to wait for.
      if (Filtro.Exporta.isEmpty())
        MostraMensagem(Sessao.Apelido() +
                           QStringLiteral(" não foram encontrado dados no período e combinação de filtro indicado!"),
                       QStringLiteral("ERRO"), QStringLiteral("OK"), 0, clRed, 0, 0);
    } else {
      // Called just before the report appears and not when there is nothing to show, so the caller
      // can close its progress at the right moment.
      if (AoMostrar) AoMostrar();
      ExecutaRelatorioFast(Sessao.Apelido(), ModeloRelatorioCaixa(),
                           QStringLiteral("De ") + Filtro.Inicio + QStringLiteral(" à ") + Filtro.Fim, QString(),
                           QString(), 1, Filtro.Exporta, Filtro.Exporta.isEmpty() ? QString() : QStringLiteral("G"));
    }
  } catch (...) {
    AtivaModuloFastReport(QStringLiteral("0"));
    throw;
  }
  AtivaModuloFastReport(QStringLiteral("0"));
  // Comes after the report has run, because query 16 reads this table while it prints.
  ExecutaSqlLocal(QStringLiteral("drop table ") + pagamentos);
}

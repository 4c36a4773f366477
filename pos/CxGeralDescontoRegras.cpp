#include "pos/CxGeralDescontoRegras.h"

#include <QtMath>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/GradeMovimentoLinha.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_CaixaLido.h"

namespace {

QString duasCasas(double v) { return FormatFloat(QStringLiteral("0.00"), v); }
QString duasCasas(Currency v) { return duasCasas(double(ArredondaDinheiro(v))); }

// The number a dimension text holds; false when it is none.
bool dimensao(const QString& Texto, double& Valor) {
  LimitesNumero l;
  l.Casas = 4;
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed(), l);
  Valor = n.Valor;
  return n.Valido && n.Valor > 0;
}

}  // namespace

bool DescontoCaixaPedeLiberacao(double Percentual, double Maximo) {
  return Maximo > 0 && qRound64(Percentual * 100) > qRound64(Maximo * 100);
}

Currency TotalDoItem(Currency Preco, double Qtde) { return DinheiroVezes(Preco, Qtde); }

double PercentualDoDesconto(Currency Valor, Currency Preco, double Qtde) {
  const Currency total = TotalDoItem(Preco, Qtde);
  return total > 0 ? ArredondaDuasCasas(double(Valor) / double(total) * 100) : 0;
}

Currency ValorDoDesconto(Currency Preco, double Qtde, double Percentual) {
  return DinheiroVezes(TotalDoItem(Preco, Qtde), Percentual / 100);
}

Currency ValorDoAcrescimo(Currency Preco, double Qtde, double Percentual) {
  return DinheiroVezes(TotalDoItem(Preco, Qtde), Percentual / 100);
}

bool DescontoTomaTudo(Currency Total, double Percentual) {
  return Percentual > 0 && !(Total > DinheiroVezes(Total, Percentual / 100));
}

QString TextoLiberacaoPercentual(const QString& Cliente, const QString& Codigo, double Percentual, Currency Preco) {
  return QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") + Cliente +
         QStringLiteral(" Produto:") + Codigo + QStringLiteral(" Desconto de ") + duasCasas(Percentual) +
         QStringLiteral("% sobre Preço Venda:") + duasCasas(Preco);
}

QString TextoLiberacaoValor(const QString& Cliente, const QString& Codigo, Currency Valor, Currency Preco,
                            const QString& Moeda) {
  return QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") + Cliente +
         QStringLiteral(" Produto:") + Codigo + QStringLiteral(" Desconto de ") + Moeda + QStringLiteral(" ") +
         duasCasas(Valor) + QStringLiteral(" sobre Preço Venda:") + duasCasas(Preco);
}

QString TextoSemItensDesconto(const QString& Apelido) {
  return Apelido + QStringLiteral(", Não existem itens lançados para dar desconto/acréscimo !!!");
}

QString TextoDescontoPercentualTotal(const QString& Apelido) {
  return Apelido + QStringLiteral(", o valor do desconto tem que ser menor que o valor do produto.");
}

QString TextoDescontoValorTotal(const QString& Apelido) {
  return Apelido + QStringLiteral(", o valor do desconto tem que ser menor que o valor toal dos produto !!!");
}

bool MedeItem(const DimensoesItem& Dimensoes, const QString& Descricao, Currency Preco, ItemMedido& Item) {
  double altura = 0, largura = 0, espessura = 0, qtde = 0;
  if (!dimensao(Dimensoes.Altura, altura) || !dimensao(Dimensoes.Largura, largura) ||
      !dimensao(Dimensoes.Espessura, espessura) || !dimensao(Dimensoes.Qtde, qtde))
    return false;
  if (altura == 1 && largura == 1 && espessura == 1 && qtde == 1) return false;
  const auto curto = [](double v) { return FormatFloat(QStringLiteral("0.####"), v); };
  Item.Qtde = altura * largura * espessura * qtde;
  Item.Total = TotalDoItem(Preco, Item.Qtde);
  Item.Descricao = Descricao + QStringLiteral(" [L=") + curto(largura) + QStringLiteral(" A=") + curto(altura) +
                   QStringLiteral(" E=") + curto(espessura) +
                   (qtde != 1 ? QStringLiteral(" Q=") + curto(qtde) : QString()) + QStringLiteral("]");
  return true;
}

namespace {

// Opens Sql on the session's shared connection; true when it found a row.
bool abreLinhaDesconto(TZQuery& Consulta, const SessaoCaixa& S, const QString& Sql, const ParametrosSql& Parametros) {
  return AbreConsultaParametros(&Consulta, S.Rede, Sql, Parametros) && !Consulta.IsEmpty();
}

// The rate between "(" and ")" of a tax description "[reduction](rate)";
// none (0) for an unregistered code ("[-](-)").
double aliquotaDaDescricaoDesconto(const QString& Descricao) {
  if (Descricao.mid(1, 1) == u"-") return 0;
  const qsizetype a = Descricao.indexOf(u'('), b = Descricao.indexOf(u')');
  return a >= 0 && b > a ? TextoParaDecimal(Descricao.mid(a + 1, b - a - 1)) : 0;
}

}  // namespace

ReleituraDesconto RelerProdutoDesconto(TCaixaDb& Db, const PedidoReleituraDesconto& Pedido) {
  const SessaoCaixa& S = Db.Sessao();
  const ConfiguracaoCaixa& cfg = S.Config;
  ReleituraDesconto r;
  const QString digitado = Pedido.Codigo.trimmed();
  r.Codigo = digitado;
  if (digitado.isEmpty()) return r;
  const QString empresa = S.Empresa;
  const auto recusa = [&](const QString& Texto, bool Esvazia) {
    r.Aviso = S.Apelido() + Texto;
    r.Titulo = QStringLiteral("Atenção");
    if (Esvazia) r.Codigo.clear();
    return r;
  };
  QString codigo = digitado;
  TZQuery c;
  // A grid barcode names the product of its combination.
  if (abreLinhaDesconto(c, S,
                        QStringLiteral("select estoque.codigo from grade inner join estoque on "
                                       "grade.id_estoque=estoque.recno where grade.codigofornecedor=:c and "
                                       "(grade.codigofornecedor is not null and grade.codigofornecedor<>'') and "
                                       "estoque.empresa=:e limit 1"),
                        {{QStringLiteral("c"), digitado}, {QStringLiteral("e"), empresa}})) {
    r.CodigoGrade = digitado;
    codigo = c.FieldByName(QStringLiteral("codigo"))->AsString();
  }
  // A serial's barcode, when serials are in use.
  bool peloSerial = false, depoisDoSerial = false;
  if (r.CodigoGrade.isEmpty() &&
      abreLinhaDesconto(c, S, QStringLiteral("select recno from serie limit 1"), {})) {
    if (abreLinhaDesconto(c, S,
                          QStringLiteral("select codigo from seriecp where CodigoBarra=:c and Empresa=:e limit 1"),
                          {{QStringLiteral("c"), digitado}, {QStringLiteral("e"), empresa}})) {
      peloSerial = true;
      codigo = c.FieldByName(QStringLiteral("codigo"))->AsString();
    } else {
      depoisDoSerial = true;
    }
  }
  // The product: by its code (also with zeros in front), then its factory code.
  TZQuery produto;
  const QString selecao = QStringLiteral("select estoque.*") + ColunasPrecoLido() + QStringLiteral(" from estoque") +
                          JuncoesPrecoLido() + QStringLiteral(" where estoque.empresa=:e and estoque.");
  const auto pelo = [&](const QString& Coluna, const QString& Valor) {
    return abreLinhaDesconto(produto, S, selecao + Coluna + QStringLiteral("=:c"),
                             {{QStringLiteral("e"), empresa},
                              {QStringLiteral("c"), Valor},
                              {QStringLiteral("kvcliente"), Db.Venda.Cliente.trimmed()}});
  };
  bool achou = pelo(QStringLiteral("codigo"), codigo);
  if (!achou && !peloSerial) {
    for (const QString& zeros : {QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("0000")})
      if ((achou = pelo(QStringLiteral("codigo"), zeros + codigo))) {
        r.Codigo = zeros + codigo;
        break;
      }
    if (!achou) achou = pelo(QStringLiteral("codigofornecedor"), codigo);
  }
  if (!achou)
    return depoisDoSerial ? recusa(QStringLiteral(", Código do produto [") + digitado + QStringLiteral("] não Existe."), true)
                          : recusa(QStringLiteral(", Código do produto [") + digitado + QStringLiteral("] não existe."),
                                   false);
  const auto p = [&](const char* Campo) { return produto.FieldByName(QString::fromLatin1(Campo))->AsString(); };
  const auto pn = [&](const char* Campo) { return produto.FieldByName(QString::fromLatin1(Campo))->AsFloat(); };
  if (!peloSerial && p("ativo") == u"N")
    return depoisDoSerial ? recusa(QStringLiteral(", Produto [") + digitado +
                                       QStringLiteral("] Inativo. Verifique no cadastro de estoque !!!"),
                                   true)
                          : recusa(QStringLiteral(", Produto Inativo. Verifique no cadastro de estoque !!!"), false);
  const QString codigoProduto = p("codigo"), empresaProduto = p("empresa");
  const double qtde = TextoParaDecimal(Pedido.Quantidade) > 0 ? TextoParaDecimal(Pedido.Quantidade) : 1;
  TZQuery& b = Db.BalcaoMaq;
  const auto campo = [&](const char* Campo) { return b.FieldByName(QString::fromLatin1(Campo)); };
  // The row itself is being replaced: its own quantity does not count against the balance.
  if (!peloSerial &&
      !TestaSaldoBalcao(S, QStringLiteral("caixa"), empresaProduto, codigoProduto, qtde,
                        b.Active() && !b.IsEmpty() ? campo("recno")->AsInteger() : 0)) {
    r.Codigo = digitado;
    r.Aviso.clear();
    r.CodigoGrade.clear();
    return r;  // told; the focus goes back to the code
  }
  // The price.
  const PrecoLido lido = PrecoLidoDaLinha(produto);
  double preco = 0;
  if (cfg.PagamentoPrecoPercentual) {
    preco = Db.Venda.PrecoListaEscolhido
                ? *Db.Venda.PrecoListaEscolhido
                : ArredondaDuasCasas(
                      PrecoVendaItemLido(Db.Venda.Cliente, codigoProduto, empresaProduto, Pedido.ColunaPreco, lido));
  } else if (!peloSerial) {
    preco = depoisDoSerial ? ArredondaDuasCasas(PrecoVendaItemLido(Db.Venda.Cliente, codigoProduto, empresaProduto,
                                                                   QStringLiteral("0"), lido))
                           : ArredondaDuasCasas(pn("precovenda"));
    if (preco == 0 || !depoisDoSerial) {
      if (pn("precopromocao") > 0 || pn("precorevenda") > 0 || pn("precopromocaorevenda") > 0) {
        const double escolhido = EscolhePreco(p("recno"), Pedido.ColunaPreco).value_or(0);
        if (escolhido > 0) preco = escolhido * cfg.Dolar();
      }
    }
  } else {
    preco = ArredondaDuasCasas(pn("precovenda"));
  }
  // The tax rate: the product's, or its tax code's when it charges ICMS.
  double icms = pn("icms");
  if (icms <= 0) {
    icms = 0;
    if (!p("tributaria").trimmed().isEmpty() && p("cobraricms") == u"T")
      icms = aliquotaDaDescricaoDesconto(DescricaoTributo(empresaProduto, p("tributaria")));
  }
  if (b.State() == dsBrowse) b.Edit();
  campo("codigo")->SetAsString(codigoProduto);
  campo("codigofornecedor")->SetAsString(peloSerial ? digitado : p("codigofornecedor"));
  campo("descricao")->SetAsString(p("descricao"));
  campo("detalhada")->SetAsString(p("detalhada"));
  campo("empresa")->SetAsString(Db.Venda.EmpresaCaptura.trimmed().isEmpty() ? empresa : Db.Venda.EmpresaCaptura);
  campo("precovenda")->SetAsFloat(preco);
  campo("qtde")->SetAsFloat(qtde);
  campo("total")->SetAsFloat(double(TotalDoItem(preco, qtde)));
  campo("sittrib")->SetAsString(p("tributaria"));
  campo("unidade")->SetAsString(p("unidade"));
  // In the product's own unit at its own price: a box row read again holds one
  // unit each, not the units of the box.
  campo("qtderelacionada")->SetAsFloat(0);
  campo("tipo")->SetAsString(QStringLiteral("C"));
  campo("comissao")->SetAsFloat(0);
  campo("vlcomissao")->SetAsFloat(0);
  campo("imprimiu")->SetAsString(QStringLiteral(" "));
  campo("vendedor")->SetAsString(Db.Venda.Vendedor);
  campo("icms")->SetAsFloat(icms);
  // The code field shows the row's code, as the window shows every item.
  r.Codigo = codigoProduto;
  r.Preenchida = true;
  return r;
}

double UnidadesDaGradeRelida(double Qtde, double QtdeRelacionada) {
  return QtdeRelacionada > 0 ? Qtde * QtdeRelacionada : Qtde;
}

namespace {

QStringList gradesDoItem(const SessaoCaixa& S, const QString& Recno) {
  ParametrosSql p;
  TZQuery c;
  AbreConsultaParametros(&c, S.Rede,
                         QStringLiteral("select recno from grademovimento where ") +
                             gradelinha::CondicaoItemCaixa(S.Maquina, Recno, p),
                         p);
  QStringList l;
  for (c.First(); !c.Eof(); c.Next()) l << c.FieldByName(QStringLiteral("recno"))->AsString();
  return l;
}

void excluiGrades(const SessaoCaixa& S, const QStringList& Recnos) {
  for (const QString& r : Recnos)
    ExecutaSqlLancamento(QStringLiteral("delete from grademovimento where recno=:r"),
                         {{QStringLiteral("r"), r.toLongLong()}}, S.Rede);
}

// Gives the rows Recnos to the line Id: the item's work row, or the mark under
// which the cells the row held before wait while the row is posted (the post
// must see only the cells of the product it now holds).
void daGrades(const SessaoCaixa& S, const QStringList& Recnos, const QString& Id) {
  for (const QString& r : Recnos)
    ExecutaSqlLancamento(QStringLiteral("update grademovimento set id_vendadet=:id where recno=:r"),
                         {{QStringLiteral("id"), Id}, {QStringLiteral("r"), r.toLongLong()}}, S.Rede);
}

QString marcaAnteriores(const QString& Recno) { return QStringLiteral("relido ") + Recno.trimmed(); }

}  // namespace

GradeRelida GravaGradeRelida(const SessaoCaixa& S, const QString& CodigoGrade, const QString& Recno,
                             double Unidades) {
  GradeRelida g;
  g.Recno = Recno;
  const QStringList anteriores = gradesDoItem(S, Recno);
  DescartaGradePendente(S);  // of an entry that was never written
  // What the row holds of the same cell is its own: it is not counted against it.
  if (!CodigoGrade.isEmpty() &&
      !GravaGradeMovimento(S, CodigoGrade, S.Empresa, Unidades, QStringLiteral("caixa"), Recno))
    return g;
  g.Anteriores = anteriores;
  daGrades(S, g.Anteriores, marcaAnteriores(Recno));
  if (!CodigoGrade.isEmpty()) LigaGradeAoItem(S, Recno);
  g.Gravada = true;
  return g;
}

void ConcluiGradeRelida(const SessaoCaixa& S, const GradeRelida& G, bool Postado) {
  if (!G.Gravada) return;
  if (Postado) {
    excluiGrades(S, G.Anteriores);
    return;
  }
  // Refused: the row keeps the cells it had (the new ones, and any its post
  // recorded, go).
  excluiGrades(S, gradesDoItem(S, G.Recno));
  daGrades(S, G.Anteriores, G.Recno);
}

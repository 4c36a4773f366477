#include "pos/CxGeralPagamentoLancamento.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoFormato.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeral.h"
#include "pos/CxOrdemCapturadaRegras.h"
#include "pos/EntradasFarmaciaOtica.h"
#include "products/GrValidadeRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

int& repeticoes() {
  static int r = 0;
  return r;
}

using sqltexto::q;
bool presente(Currency v) { return ArredondaDinheiro(v) > 0.001; }

// Values bound to a statement's placeholders. A number travels as the text the
// program writes it in; a date (dd/mm/yyyy) or a date and time as the server's
// text of it, NULL when not filled.
QVariant num(double v) { return QString(NumeroSql(v)); }
QVariant num(Currency v) { return num(double(v)); }
QVariant data(const QString& texto) {
  const QString iso = DataSqlSemAspas(texto);
  return iso == u"null" ? QVariant() : QVariant(iso);
}
QVariant dataHora(const QString& texto) {
  const QString iso = DataHoraSqlSemAspas(texto);
  return iso == u"null" ? QVariant() : QVariant(iso);
}

// One row of a table, its columns with their values bound by name.
using Colunas = QList<QPair<QString, QVariant>>;
void insereLinha(TZConnection* conexao, const QString& tabela, const Colunas& colunas) {
  QStringList nomes;
  QVariantList valores;
  for (const auto& [nome, valor] : colunas) {
    nomes << nome;
    valores << valor;
  }
  InsereLinhasLancamento(tabela, nomes, {valores}, conexao);
}

// Rows of one table waiting to be written together: consecutive rows of the
// same columns go in one statement, in the order they came.
class LinhasJuntas {
public:
  LinhasJuntas(TZConnection* conexao, QString tabela) : conexao_(conexao), tabela_(std::move(tabela)) {}
  void junta(const Colunas& colunas) {
    QStringList nomes;
    QVariantList valores;
    for (const auto& [nome, valor] : colunas) {
      nomes << nome;
      valores << valor;
    }
    if (!linhas_.isEmpty() && nomes != nomes_) grava();
    nomes_ = nomes;
    linhas_ << valores;
  }
  void grava() {
    if (linhas_.isEmpty()) return;
    InsereLinhasLancamento(tabela_, nomes_, linhas_, conexao_);
    linhas_.clear();
  }

private:
  TZConnection* conexao_;
  QString tabela_;
  QStringList nomes_;
  QList<QVariantList> linhas_;
};

// The columns of a read, by lower-case name: where a name's text and its number
// are (with a name twice the first column's text stands, as a read by name
// gives it, and the last one's number).
struct ColunasLidas {
  QHash<QString, int> texto, numero;
};

// One row read whole, column names in lower case.
struct Linha {
  std::shared_ptr<const ColunasLidas> colunas;
  QStringList textos;
  QList<double> numeros;
  QString operator[](const char* c) const {
    const int k = colunas ? colunas->texto.value(QString::fromLatin1(c), -1) : -1;
    return k < 0 ? QString() : textos[k];
  }
  double num(const char* c) const {
    const int k = colunas ? colunas->numero.value(QString::fromLatin1(c), -1) : -1;
    return k < 0 ? 0 : numeros[k];
  }
};

QList<Linha> le(TZConnection* c, const QString& sql) {
  QList<Linha> l;
  TZQuery z(c);
  if (!AbreConsulta(&z, c, sql)) return l;
  // The columns' names and kinds once; each value from its own field (a null one
  // empty, as the receipt's reads give it).
  const int colunas = z.FieldCount();
  auto nomes = std::make_shared<ColunasLidas>();
  QList<bool> numericas;
  for (int i = 0; i < colunas; ++i) {
    const QString nome = z.Fields(i)->FieldName().toLower();
    if (!nomes->texto.contains(nome)) nomes->texto.insert(nome, i);
    nomes->numero.insert(nome, i);
    numericas << IsNumericType(z.Fields(i)->DataType());
  }
  for (z.First(); !z.Eof(); z.Next()) {
    Linha r;
    r.colunas = nomes;
    r.textos.reserve(colunas);
    r.numeros.reserve(colunas);
    for (int i = 0; i < colunas; ++i) {
      TField* f = z.Fields(i);
      const bool nulo = f->IsNull();
      r.textos << (nulo ? QString() : f->AsString());
      r.numeros << (numericas[i] && !nulo ? f->AsFloat() : 0);
    }
    l << r;
  }
  return l;
}

// One instalment of the sale as the posting and the debt acknowledgements take
// it: the work table's row as read, or the payment's own instalment with the
// texts and values that row would give back (dates dd/mm/yyyy, empty when not
// set; the amount received only with its date).
struct ParcelaVenda {
  QString Vencimento, Pagamento, Forma, Documento, Conta, NumeroDocumento, Historico;
  double ValorOriginal = 0, ValorPrevisto = 0, ValorReal = 0, TaxaCartao = 0;
  int LinhaPagamento = 0;  // 0: read back from the work table
};

ParcelaVenda parcelaDaLinha(const Linha& r) {
  ParcelaVenda p;
  p.Vencimento = r["datavencimento"];
  p.Pagamento = r["datapagamento"];
  p.Forma = r["formapagamento"];
  p.Documento = r["documento"];
  p.Conta = r["clienteconta"];
  p.NumeroDocumento = r["numerodocumento"];
  p.Historico = r["historico"];
  p.ValorOriginal = r.num("valororiginal");
  p.ValorPrevisto = r.num("valorprevisto");
  p.ValorReal = r.num("valorreal");
  p.TaxaCartao = r.num("taxacartao");
  return p;
}

ParcelaVenda parcelaDoPagamento(const Parcela& r) {
  ParcelaVenda p;
  p.Vencimento = kvbanco::textoDeData(r.Vencimento);
  p.Pagamento = kvbanco::textoDeData(r.Pagamento);
  p.Forma = r.Forma;
  p.Documento = r.Documento;
  p.Conta = r.Conta;
  p.NumeroDocumento = r.NumeroDocumento;
  p.Historico = r.Historico;
  p.ValorOriginal = double(r.ValorOriginal);
  p.ValorPrevisto = double(r.ValorPrevisto);
  p.ValorReal = r.Pagamento.isValid() ? double(r.ValorReal) : 0;
  p.TaxaCartao = double(r.TaxaCartao);
  p.LinhaPagamento = r.LinhaPagamento;
  return p;
}

// The sale's instalments: those the payment handed over, else the work table's.
QList<ParcelaVenda> parcelasDaVenda(const DadosFinalizacao& d, const QString& Ordem) {
  QList<ParcelaVenda> r;
  if (d.Parcelas) {
    for (const Parcela& p : *d.Parcelas) r << parcelaDoPagamento(p);
    return r;
  }
  for (const Linha& l : le(d.Args.Sessao.Tmp, QStringLiteral("select * from ") + TabelaParcelas(d.Args.Sessao) + Ordem))
    r << parcelaDaLinha(l);
  return r;
}

// What the posting reads of the work tables before it starts.
struct Leitura {
  QList<Linha> itens, seriais;
  QList<ParcelaVenda> parcelas;
  TotaisVenda totais;
};

// The sale's totals as SomaPagamento sums them on the server, from the work rows
// the posting has read (the same rows; compared as the server compares texts).
TotaisVenda totaisDosItens(const QList<Linha>& itens) {
  const auto igual = [](const QString& t, QLatin1String v) { return IgualComoBanco(t, QString(v)); };
  // In millionths, so that the sum is the server's exact decimal sum.
  const auto micro = [](double v) { return qint64(std::llround(v * 1e6)); };
  qint64 total = 0, troca = 0, desconto = 0;
  for (const Linha& i : itens) {
    const bool devolvido = igual(i["tipo"], QLatin1String("D"));
    if (devolvido) troca += micro(i.num("total"));
    if (devolvido || igual(i["imprimiu"], QLatin1String("E"))) continue;
    total += micro(i.num("total"));
    if (i.num("vldesconto") > 0) desconto += micro(i.num("vldesconto"));
  }
  TotaisVenda t;
  t.Total = double(total) / 1e6;
  t.Troca = double(troca) / 1e6;
  t.DescontoItens = double(desconto) / 1e6;
  return t;
}

void lancarVenda(const DadosFinalizacao& d, const Leitura& w, const QString& numero, const MomentoServidor& agora,
                 std::optional<double> percentualVendedor, const QVariantList& icms) {
  const SessaoCaixa& S = d.Args.Sessao;
  const TotaisVenda& t = w.totais;
  const Currency desconto = d.Valores.Desconto;
  QString obs;
  if (d.Args.CaixaNumeroEnvelopeObriga && !d.Envelope.isEmpty())
    obs = QStringLiteral("  Envelope (") + d.Envelope + u')';
  if (d.ObservacaoDigitada.isEmpty() && !d.ObservacaoCupom.isEmpty()) obs += u'(' + d.ObservacaoCupom + u')';
  if (t.Troca > 0) {
    const QString v = FloatToStrF(double(t.Troca), TFloatFormat::ffNumber, 10, 2);
    obs = !d.Args.NumeroDocumento.isEmpty()
              ? QString(QStringLiteral("Houve Troca[") + d.Args.NumeroDocumento + QStringLiteral("] de ") +
                        d.Args.Sessao.Config.SimboloMoeda + u' ' + v + QStringLiteral(" (Comissão Sobre Saldo)."))
              : QStringLiteral("Houve Troca de ") + d.Args.Sessao.Config.SimboloMoeda + u' ' + v +
                    QStringLiteral(" (Comissão Sobre Saldo).");
  }
  double comissao = 0;
  Currency vlcomissao = 0;
  if (!d.Args.Sessao.Config.ComissaoProduto) {
    const double p =
        percentualVendedor
            ? *percentualVendedor
            : recibo::Registro(S.Rede, QStringLiteral("select percentual from vendedor where nome=") +
                                           q(d.Args.Vendedor) + QStringLiteral(" and empresa=") + q(S.Empresa) +
                                           QStringLiteral(" and not ") + TGenericoDb::CondicaoVendedorExemplo(QString()) +
                                           QStringLiteral(" limit 0,1"))
                  .Num(QStringLiteral("percentual"));
    if (p > 0) {
      comissao = p;
      vlcomissao = DinheiroVezes(qMax(t.Total - desconto - t.Troca, Currency()), p / 100);
    }
  }
  if (d.Args.FarmaciaPopular)
    ExecutaSql(QStringLiteral("update farmaciapopular set numero=") + q(numero) + QStringLiteral(" where empresa=") +
                   q(S.Empresa) + QStringLiteral(" and maquina=") + q(S.Maquina) + QStringLiteral(" and numero=") +
                   q(d.Args.NumeroDocumento),
               S.Rede);
  Colunas cabecalho{{QStringLiteral("Numero"), numero},
               {QStringLiteral("emissao"), dataHora(agora.DataHoraTexto)},
               {QStringLiteral("natureza"), S.Config.CaixaCfopNfcecab},
               {QStringLiteral("serie"), QString()},
               {QStringLiteral("Empresa"), S.Empresa},
               {QStringLiteral("maquina"), S.Maquina},
               {QStringLiteral("Cliente"), d.Args.Cliente},
               {QStringLiteral("Data"), data(agora.DataTexto)},
               {QStringLiteral("Tipo"), QStringLiteral("1")},
               {QStringLiteral("Operador"), S.Apelido().trimmed()},
               {QStringLiteral("descontototal"), num(qMin(desconto, t.Total))},
               {QStringLiteral("Total"), num(qMax(t.Total - desconto, Currency()))},
               {QStringLiteral("comissao"), num(comissao)},
               {QStringLiteral("vlcomissao"), num(vlcomissao)},
               {QStringLiteral("observacao"), RetiraCaracteresSql(obs)},
               {QStringLiteral("placa"), d.Args.NumeroDocumento},
               {QStringLiteral("CupomFiscal"), QString()},
               {QStringLiteral("modelo"), QString()},
               {QStringLiteral("Vendedor"), d.Args.Vendedor},
               {QStringLiteral("totaltroca"), num(t.Troca)}};
  // The ICMS of the items, when computed before them.
  if (icms.size() == 4)
    cabecalho << qMakePair(QStringLiteral("ValorBCIcms"), icms[0]) << qMakePair(QStringLiteral("ValorIcms"), icms[1])
              << qMakePair(QStringLiteral("ValorBCIcmsST"), icms[2]) << qMakePair(QStringLiteral("ValorIcmsST"), icms[3]);
  insereLinha(S.Rede, QStringLiteral("venda"), cabecalho);
  // Items taken from another company's stock: an internal entry here and an
  // internal exit there, per company, in the order of their codes.
  QMap<QString, QList<const Linha*>> porEmpresa;
  for (const Linha& i : w.itens) {
    const QString emp = i["empresa"], baixa = i["empresabaixa"];
    if (i["imprimiu"] == u"E") continue;
    if (emp != S.Empresa || (!baixa.isEmpty() && baixa != emp)) porEmpresa[baixa].append(&i);
  }
  for (auto it = porEmpresa.cbegin(); it != porEmpresa.cend(); ++it) {
    double total = 0;
    for (const Linha* i : it.value())
      if ((*i)["imprimiu"] != u"R") total += i->num("total");
    const auto movimento = [&](const QString& tipo, const QString& prefixo, const QString& empresa,
                               const QString& texto) {
      DadosMovimento m;
      m.Tabela = QStringLiteral("venda");
      m.Empresa = empresa;
      m.Maquina = S.Maquina;
      // Each names the sale and its company: the sale's cancellation and
      // deletion find them by both.
      m.Placa = numero;
      m.EmpresaPar = S.Empresa;
      m.Cliente = d.Args.Cliente;
      m.Operador = S.Apelido();
      m.Tipo = tipo;
      m.TipoContador = prefixo;
      m.Vendedor = d.Args.Vendedor;
      m.Total = total;
      m.Observacao = ObservacaoTransferenciaDaVenda(texto, numero, S.Empresa);
      m.Sorteio = SorteioDaSessao(S);
      QString gerado;
      IncluiMovimento(m, gerado);
      if (gerado.isEmpty()) throw EDatabaseError(QStringLiteral("Movimento de transferência não gravado"));
      return gerado;
    };
    const QString entrada =
        movimento(QStringLiteral("4"), QStringLiteral("EI"), S.Empresa, QStringLiteral("entrada interna"));
    const QString saida =
        movimento(QStringLiteral("5"), QStringLiteral("SI"), it.key(), QStringLiteral("saída interna"));
    for (const Linha* i : it.value()) {
      for (const auto& [num, tipo, empresa] :
           {std::tuple{entrada, QStringLiteral("4"), S.Empresa}, std::tuple{saida, QStringLiteral("5"), it.key()}}) {
        DadosItemMovimento m;
        m.Tabela = QStringLiteral("vendadet");
        m.MovimentaEstoque = QStringLiteral("S");
        m.Empresa = empresa;
        m.Numero = num;
        m.Maquina = S.Maquina;
        m.Tipo = tipo;
        m.Codigo = (*i)["codigo"];
        m.Descricao = (*i)["descricao"];
        m.CodigoFornecedor = (*i)["codigofornecedor"];
        m.Detalhada = (*i)["detalhada"];
        m.ClassificacaoFiscal = (*i)["classificacaofiscal"];
        m.PrecoVenda = i->num("precovenda");
        m.Total = i->num("total");
        m.Icms = i->num("icms");
        m.ReducaoBase = i->num("reducaobase");
        m.Qtde = i->num("qtde");
        // A line in a related unit (a box of 12) moves the stock units it holds,
        // as the sale itself takes them.
        if (i->num("qtderelacionada") > 0) m.QtdeRelacionada = i->num("qtderelacionada");
        m.Desconto = i->num("desconto");
        m.Acrescimo = i->num("acrescimo");
        m.VlDesconto = i->num("vldesconto");
        m.VlAcrescimo = i->num("vlacrescimo");
        m.SitTrib = (*i)["sittrib"];
        m.Unidade = (*i)["unidade"];
        m.Vendedor = (*i)["vendedor"];
        // The raw materials this company's sheet gives the item are consumed
        // with the sale, in this posting: checked on their rows held.
        m.ConsomeMateriasPrimas = tipo == u"4";
        QString recno;
        IncluiItemMovimento(m, recno);
        // An item the movement's checks refused (told by them: a raw material
        // or the balance short, a whole unit) would leave the goods taken from
        // both companies, or from neither: the sale is refused whole.
        if (recno.isEmpty())
          throw ERecusaLancamento(S.Apelido() + QStringLiteral(", o ítem [") + m.Codigo + u' ' + m.Descricao.trimmed() +
                                  QStringLiteral("] não pôde ser lançado no movimento de ") +
                                  (tipo == u"4" ? QStringLiteral("entrada interna") : QStringLiteral("saída interna")) +
                                  QStringLiteral(" da empresa ") + empresa + QStringLiteral(": nada foi gravado !!!"));
      }
    }
  }
}

// What the stock of the sale's items loses, moved in one statement that locks the
// balances in ascending recno: every posting takes them in that order, so two
// tills selling the same products wait for each other instead of locking each
// other out.
// The unit a line of the sale was entered in, where it is the product's own (a
// line in a related unit names that unit instead).
struct UnidadeDaLinha {
  qint64 Recno = 0;
  QString Codigo, Descricao, Unidade;
};
QList<QPair<qint64, double>> baixasDaVenda(const SessaoCaixa& S, const Leitura& w, LeituraFiscal& fiscal,
                                           QList<UnidadeDaLinha>& Unidades) {
  QList<QPair<qint64, double>> baixas;
  Unidades.clear();
  for (const Linha& i : w.itens) {
    if (MaiusculoSemAspas(i["imprimiu"]) == u"E" || MaiusculoSemAspas(i["empresa"]) != MaiusculoSemAspas(S.Empresa))
      continue;
    if (i["tipo"] == u"D") continue;
    const QString empresaItem = i["empresa"].trimmed().isEmpty() ? S.Empresa : i["empresa"];
    const QString recno = fiscal.Produto(empresaItem, i["codigo"], QStringLiteral("recno"));
    if (recno.isEmpty()) continue;
    const double rel = i.num("qtderelacionada");
    baixas.append({recno.toLongLong(), rel > 0 ? i.num("qtde") * rel : i.num("qtde")});
    if (rel <= 0 && !i["unidade"].trimmed().isEmpty())
      Unidades.append({recno.toLongLong(), i["codigo"], i["descricao"], i["unidade"].trimmed()});
  }
  return baixas;
}

// The product's unit, read again once its stock moved: the line took it when
// the item was entered, and another workstation (the TXT import, the product
// register) may have changed it since, while the product had no movement in
// stock. Stored, the line would count its quantity in a unit the product no
// longer has; the sale is refused whole instead. Read after the balances'
// update, on rows that statement already holds (one reading for the sale): no
// row is taken out of the ascending order every posting takes them in.
void confereUnidadesTravadas(const SessaoCaixa& S, const QList<UnidadeDaLinha>& Unidades) {
  if (Unidades.isEmpty()) return;
  QMap<qint64, QList<const UnidadeDaLinha*>> porRecno;
  for (const UnidadeDaLinha& u : Unidades) porRecno[u.Recno] << &u;
  const QMap<qint64, QString> agora = UnidadesTravadas(porRecno.keys(), S.Rede);
  for (auto r = agora.cbegin(); r != agora.cend(); ++r) {
    const QString unidade = r.value().trimmed();
    for (const UnidadeDaLinha* u : porRecno.value(r.key()))
      if (unidade.compare(u->Unidade, Qt::CaseInsensitive) != 0)
        throw ERecusaLancamento(
            TextoUnidadeMudadaNoLancamento(S.Apelido(), u->Codigo, u->Descricao, u->Unidade, unidade));
  }
}

// The sale's items, each row written once with its final values: the ICMS of
// the product for the customer, the kind of tax, the PIS and COFINS. The rows the
// tax routines need are read once for the whole sale (fiscal).
// One row of the sale's items as it will be written, with the work row it came
// from, whether work on it follows its writing (it goes alone) and what that
// work needs.
struct LinhaDetalhe {
  const Linha* item = nullptr;
  Colunas linha;
  bool sozinha = false, servico = false, devolvido = false;
  QString empresaItem;
};

QList<LinhaDetalhe> montaDetalhe(const DadosFinalizacao& d, const Leitura& w, const QString& numero,
                                 const MomentoServidor& agora, LeituraFiscal& fiscal, bool gradeEmUso, bool partilha) {
  const SessaoCaixa& S = d.Args.Sessao;
  QList<LinhaDetalhe> detalhe;
  // Every row of the sale takes the posting's day.
  const QVariant dia = data(agora.DataTexto);
  for (const Linha& i : w.itens) {
    if (MaiusculoSemAspas(i["imprimiu"]) == u"E" || MaiusculoSemAspas(i["empresa"]) != MaiusculoSemAspas(S.Empresa))
      continue;
    const bool devolvido = i["tipo"] == u"D";
    const QString empresaItem = i["empresa"].trimmed().isEmpty() ? S.Empresa : i["empresa"];
    QString iss = QStringLiteral("0"), natureza;
    if (fiscal.ExisteProduto(empresaItem, i["codigo"])) {
      iss = NumeroSql(fiscal.NumeroProduto(empresaItem, i["codigo"], QStringLiteral("iss")));
      natureza = fiscal.Produto(empresaItem, i["codigo"], QStringLiteral("natureza"));
    }
    QString vendedor;
    double comissao = 0, vlcomissao = 0;
    if (w.totais.Troca == 0 && d.Args.Sessao.Config.ComissaoProduto) {
      vendedor = PrimeiroPreenchido(i["vendedor"], d.Args.Vendedor);
      comissao = i.num("comissao");
      vlcomissao = i.num("vlcomissao");
    } else if (w.totais.Troca == 0) {
      vendedor = i["vendedor"];
    }
    const QString baixa = i["empresabaixa"];
    const QString detalhada =
        devolvido ? QStringLiteral("[Troca] ") + i["detalhada"]
                  : i["detalhada"] +
                        (!baixa.isEmpty() && baixa != S.Empresa ? QStringLiteral(" [Emp=") + baixa + u']' : QString());
    const QString modbcst = i["sittrib"].isEmpty() ? QString() : ModBcStItem(S.Empresa, i["sittrib"], &fiscal);
    const IcmsItem icms =
        ValoresIcmsItem(S.Empresa, i["codigo"], d.Args.Cliente, QStringLiteral("Venda"), false, &fiscal);
    const auto valorIcms = [](std::optional<double> v) { return QVariant(v.value_or(0)); };
    Colunas linha{{QStringLiteral("Numero"), numero},
                  {QStringLiteral("Empresa"), S.Empresa},
                  {QStringLiteral("Maquina"), S.Maquina},
                  {QStringLiteral("Data"), dia},
                  {QStringLiteral("Codigo"), i["codigo"]},
                  {QStringLiteral("Tipo"), devolvido ? QStringLiteral("X") : QStringLiteral("1")},
                  {QStringLiteral("Descricao"), i["descricao"]},
                  {QStringLiteral("CodigoFornecedor"), i["codigofornecedor"]},
                  {QStringLiteral("Detalhada"), detalhada},
                  {QStringLiteral("ClassificacaoFiscal"), i["classificacaofiscal"]},
                  {QStringLiteral("PrecoVenda"), num(i.num("precovenda"))},
                  {QStringLiteral("Total"), num(i.num("total"))},
                  {QStringLiteral("Icms"), valorIcms(icms.Icms)},
                  {QStringLiteral("ReducaoBase"), valorIcms(icms.ReducaoBase)},
                  {QStringLiteral("IcmsSubstituicao"), valorIcms(icms.IcmsSubstituicao)},
                  {QStringLiteral("LucroPresumido"), valorIcms(icms.LucroPresumido)},
                  {QStringLiteral("mva"), valorIcms(icms.Mva)},
                  {QStringLiteral("Qtde"), num(i.num("qtde"))},
                  {QStringLiteral("QtdeRelacionada"), num(i.num("qtderelacionada"))},
                  {QStringLiteral("Desconto"), num(i.num("desconto"))},
                  {QStringLiteral("Acrescimo"), num(i.num("acrescimo"))},
                  {QStringLiteral("VlDesconto"), num(i.num("vldesconto"))},
                  {QStringLiteral("VlAcrescimo"), num(i.num("vlacrescimo"))},
                  {QStringLiteral("SitTrib"), i["sittrib"]},
                  {QStringLiteral("modbcst"), modbcst.isEmpty() ? QVariant() : QVariant(modbcst)},
                  {QStringLiteral("Unidade"), i["unidade"]},
                  {QStringLiteral("Vendedor"), vendedor},
                  {QStringLiteral("iss"), iss},
                  {QStringLiteral("Comissao"), num(comissao)},
                  {QStringLiteral("natureza"), natureza},
                  {QStringLiteral("lote"), i["lote"]},
                  {QStringLiteral("VlComissao"), num(vlcomissao)},
                  {QStringLiteral("tipotributo"), TipoTributoItem(S.Empresa, i["sittrib"], &fiscal)}};
    // The PIS and COFINS as the row holds its quantity and total (four places).
    for (const auto& [coluna, valor] : ValoresPisCofinsItem(S.Empresa, i["codigo"], ArredondaQuatroCasas(i.num("qtde")),
                                                            ArredondaQuatroCasas(i.num("total")), false, &fiscal)) {
      const auto mesma = std::find_if(linha.begin(), linha.end(),
                                      [&](const auto& c) { return c.first.compare(coluna, Qt::CaseInsensitive) == 0; });
      if (mesma != linha.end()) mesma->second = valor;
      else linha.append({coluna, valor});
    }
    // A row whose writing is followed by work on it (its id, the service taxes,
    // serials, the grid, a batch) goes alone after the rows before it; the others
    // wait to go together.
    const bool servico =
        fiscal.Produto(S.Empresa, i["codigo"], QStringLiteral("tipoproduto")).toUpper() == QStringLiteral("SERVIÇO");
    const bool comSerial = std::any_of(w.seriais.cbegin(), w.seriais.cend(), [&](const Linha& s) {
      return s["codigo"] == i["codigo"] && s["registro"] == i["recno"];
    });
    const bool comLote = !i["lote"].isEmpty() && i["tipo"] != u"D";
    detalhe.append({&i, linha, partilha || servico || comSerial || gradeEmUso || comLote, servico, devolvido, empresaItem});
  }
  return detalhe;
}

// The ICMS of items all written together, computed before they are: the rows
// the tax reads (those given back have none).
IcmsDosItens icmsDoDetalhe(const DadosFinalizacao& d, const QList<LinhaDetalhe>& detalhe, LeituraFiscal& fiscal) {
  const SessaoCaixa& S = d.Args.Sessao;
  QList<ItemIcms> itens;
  QList<qsizetype> posicoes;
  for (qsizetype k = 0; k < detalhe.size(); ++k) {
    if (detalhe[k].devolvido) continue;
    const auto coluna = [&](const char* nome) {
      for (const auto& [c, v] : detalhe[k].linha)
        if (c.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return v;
      return QVariant();
    };
    ItemIcms i;
    i.Codigo = coluna("Codigo").toString();
    i.Empresa = coluna("Empresa").toString();
    i.SitTrib = coluna("SitTrib").toString();
    i.Tipo = coluna("Tipo").toString();
    i.Total = coluna("Total").toString().toDouble();
    i.Icms = coluna("Icms").toDouble();
    i.IcmsSubstituicao = coluna("IcmsSubstituicao").toDouble();
    i.ReducaoBase = coluna("ReducaoBase").toDouble();
    i.Mva = coluna("mva").toDouble();
    itens << i;
    posicoes << k;
  }
  IcmsDosItens calculado = CalculaIcmsItens(S.Config, itens, d.Args.Cliente, S.Empresa, 0, S.Rede, &fiscal);
  // Back to the positions of the rows, those given back without values.
  IcmsDosItens r = calculado;
  r.Itens = QList<QVariantList>(detalhe.size());
  for (qsizetype k = 0; k < posicoes.size(); ++k) r.Itens[posicoes[k]] = calculado.Itens[k];
  return r;
}

// The size/colour grid rows of a work row become the sale's line Recno: a
// captured item's (tipo "C" or "N" with the document's number) are those of the
// line it was captured from, each line its own, with the document's rows an
// earlier version stored under the number without a line going by the item's
// product; any other item's are those of its work row at this workstation. The
// goods given back ("7") are the exchange's.
void passaGradeAoItemVendido(const SessaoCaixa& S, const Linha& i, const QString& Recno, const QString& Numero) {
  ParametrosSql p{{QStringLiteral("recno"), Recno}, {QStringLiteral("numero"), Numero}};
  if ((i["tipo"] == u"C" || i["tipo"] == u"N") && !i["numero"].isEmpty()) {
    p << ParametroSql{QStringLiteral("origem"), i["numero"]} << ParametroSql{QStringLiteral("empresa"), i["empresa"]}
      << ParametroSql{QStringLiteral("codigo"), i["codigo"]};
    const QString tabela = i["tabelaorigem"].trimmed(), linha = i["linhaorigem"].trimmed();
    const QString semLinha = QStringLiteral("(codigo=:codigo and id_vendadet not regexp '^[0-9]+$')");
    const QString daLinha = !tabela.isEmpty() && !linha.isEmpty() && !gradelinha::DaEstacao(tabela)
                                ? QStringLiteral("((") + gradelinha::Condicao(tabela, linha, QString(), p) +
                                      QStringLiteral(") or ") + semLinha + u')'
                                : semLinha;
    ExecutaSqlLancamento(QStringLiteral("update grademovimento set tabela='vendadet',id_vendadet=:recno,numero=:numero,"
                                        "tipo='1' where numero=:origem and empresa=:empresa and tipo<>'7' and ") +
                             daLinha,
                         p, S.Rede);
    return;
  }
  ExecutaSqlLancamento(QStringLiteral("update grademovimento set tabela='vendadet',id_vendadet=:recno,numero=:numero "
                                      "where tipo<>'7' and ") +
                           gradelinha::CondicaoItemCaixa(S.Maquina, i["recno"], p),
                       p, S.Rede);
}

// A controlled medicine's batch, picked at the item's entry by its balance then,
// is read again under lock before the sale takes its units: another till may
// have sold them since. The refusal words it as the batch window does, with the
// batch and what it holds now; an earlier line of this sale from the same batch
// has already taken its part.
void confereLoteControlado(const SessaoCaixa& S, const QString& Empresa, const QString& Codigo, const QString& Lote,
                           double Unidades) {
  TZQuery produto(S.Rede);
  AbreConsultaParametros(&produto, S.Rede,
                         QStringLiteral("select sngpc from estoque where codigo=:c and empresa=:e limit 1"),
                         {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
  if (produto.IsEmpty() || produto.FieldByName(QStringLiteral("sngpc"))->AsString() != u"T") return;
  TZQuery lote(S.Rede);
  AbreConsultaParametros(&lote, S.Rede,
                         QStringLiteral("select saldo from validade where empresa=:e and codigo=:c and lote=:l "
                                        "order by recno limit 1 for update"),
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("c"), Codigo}, {QStringLiteral("l"), Lote}});
  const double saldo = lote.IsEmpty() ? 0 : lote.FieldByName(QStringLiteral("saldo"))->AsFloat();
  const QString recusa = RecusaLoteCaixa(S.Apelido(), saldo, Unidades);
  if (!recusa.isEmpty())
    throw ERecusaLancamento(recusa + QStringLiteral(" O lote [") + Lote + QStringLiteral("] do produto [") + Codigo +
                            QStringLiteral("] tem agora [ ") + FloatToStr(saldo) +
                            QStringLiteral(" ] (vendido em outro caixa?); esta venda não foi gravada. Exclua o item e "
                                           "escolha outro lote !!!"));
}

// Writes the sale's items: those with work after them alone and at once, the
// others together; with Icms (all of them together) each with its ICMS, else the
// ICMS is computed from the rows written.
void gravaDetalhe(const DadosFinalizacao& d, const Leitura& w, const QString& numero, LeituraFiscal& fiscal,
                  bool gradeEmUso, bool partilha, const QList<LinhaDetalhe>& detalhe, const IcmsDosItens* Icms) {
  const SessaoCaixa& S = d.Args.Sessao;
  LinhasJuntas juntas(S.Rede, QStringLiteral("vendadet"));
  for (qsizetype k = 0; k < detalhe.size(); ++k) {
    const LinhaDetalhe& ld = detalhe[k];
    const Linha& i = *ld.item;
    const QString& empresaItem = ld.empresaItem;
    if (!ld.sozinha) {
      Colunas linha = ld.linha;
      if (Icms && !Icms->Itens[k].isEmpty()) {
        const QVariantList& v = Icms->Itens[k];
        linha << qMakePair(QStringLiteral("ValorBCIcms"), v[0]) << qMakePair(QStringLiteral("ValorIcms"), v[1])
              << qMakePair(QStringLiteral("ValorBCIcmsST"), v[2]) << qMakePair(QStringLiteral("ValorIcmsST"), v[3]);
      }
      juntas.junta(linha);
      continue;
    }
    juntas.grava();
    insereLinha(S.Rede, QStringLiteral("vendadet"), ld.linha);
    const QString recno = QString::number(S.Rede->LastInsertId());
    if (partilha) CalculaPartilhaIcms(QStringLiteral("vendadet"), QString(), recno, &fiscal);
    for (const Linha& s : w.seriais) {
      if (s["codigo"] != i["codigo"] || s["registro"] != i["recno"]) continue;
      ParametrosSql serial{{QStringLiteral("e"), S.Empresa},
                           {QStringLiteral("c"), s["codigo"]},
                           {QStringLiteral("s"), s["codigofornecedor"]}};
      // The serial leaves the stock with this sale only: one another till sold
      // meanwhile is no longer there, and the sale is refused.
      if (ExecutaSqlLancamentoContando(
              QStringLiteral("delete from serie where codigo=:c and codigobarra=:s and empresa=:e"), serial, S.Rede) ==
          0)
        throw ERecusaLancamento(S.Apelido() + QStringLiteral(", o serial [") + s["codigofornecedor"] +
                                QStringLiteral("] do produto [") + s["codigo"] +
                                QStringLiteral("] não está mais no estoque (vendido em outro caixa?); esta venda não "
                                               "foi gravada. Exclua o item e lance outro serial !!!"));
      serial.append({QStringLiteral("n"), numero});
      ExecutaSqlLancamento(
          QStringLiteral("insert into serievn (Numero,Empresa,codigo,codigobarra) values (:n,:e,:c,:s)"), serial,
          S.Rede);
    }
    if (gradeEmUso) passaGradeAoItemVendido(S, i, recno, numero);
    // A line sold takes its units from its batch (in the product's units: a
    // box of 12 takes 12), of the item's company, the one its stored row names,
    // so the sale's undoing gives back what it took; a line given back moves no
    // batch (its stored copy is no stock line the undoing would read).
    if (!i["lote"].isEmpty() && i["tipo"] != u"D") {
      const double rel = i.num("qtderelacionada");
      const double unidades = rel > 0 ? i.num("qtde") * rel : i.num("qtde");
      confereLoteControlado(S, empresaItem, i["codigo"], i["lote"], unidades);
      AtualizaSaldoValidade(QStringLiteral("-"), empresaItem, i["codigo"], i["lote"], QString(), QString(), unidades);
    }
  }
  juntas.grava();
  // The service taxes of the header are those of all the sale's lines, so they
  // are summed once every line is written: a line written after a service's
  // would be left out of them.
  if (std::any_of(detalhe.cbegin(), detalhe.cend(), [](const LinhaDetalhe& l) { return l.servico; }))
    ImpostosServicoCabecalho(QStringLiteral("vendadet"), QStringLiteral("venda"), S.Empresa, numero);
  if (Icms) return;
  // The header was written by this posting, without freight.
  fiscal.DefineFreteDoCabecalho(0);
  // On the session's connection, where the posting is open.
  CalculaIcmsMovimento(S.Config, QStringLiteral("vendadet"), d.Args.Cliente, S.Empresa, numero, 0, 0, QString(),
                       S.Rede, &fiscal);
}

// The card transactions of the sale at this workstation (in cloud mode the
// table is shared), in the order they were made, each labelled with the form
// of payment of its card line.
struct TransacaoTef {
  QString Forma, Numero;
};
QList<TransacaoTef> transacoesTef(const SessaoCaixa& S) {
  TZQuery z(S.Local);
  AbreConsultaParametros(&z, S.Local,
                         QStringLiteral("select formapagamento,NumeroDocumento from teftemp "
                                        "where coalesce(maquina,'')=:m order by recno"),
                         {{QStringLiteral("m"), S.Maquina.trimmed()}});
  QList<TransacaoTef> l;
  for (z.First(); !z.Eof(); z.Next())
    l << TransacaoTef{z.FieldByName(QStringLiteral("formapagamento"))->AsString(),
                      z.FieldByName(QStringLiteral("NumeroDocumento"))->AsString()};
  return l;
}

// The transaction of each instalment's card line: the card lines were sent in
// their order, so the n-th line of a form has the n-th transaction labelled with
// it; the instalments of one line share its number. A row read back from the
// work table knows no line: its run of instalments of one form is taken as one.
QList<QString> numerosTefDasParcelas(const QList<ParcelaVenda>& Parcelas, const QList<TransacaoTef>& Transacoes) {
  QList<QString> r;
  QHash<QString, int> linhasDaForma;
  const ParcelaVenda* anterior = nullptr;
  int ordem = -1;
  for (const ParcelaVenda& p : Parcelas) {
    const QString forma = p.Forma.trimmed().toUpper();
    const bool mesmaLinha = anterior && anterior->Forma.trimmed().toUpper() == forma &&
                            anterior->LinhaPagamento == p.LinhaPagamento;
    if (!mesmaLinha) ordem = linhasDaForma[forma]++;
    anterior = &p;
    int achadas = 0;
    QString numero;
    for (const TransacaoTef& t : Transacoes)
      if (IgualComoBanco(t.Forma, p.Forma.left(30)) && achadas++ == ordem) {
        numero = t.Numero;
        break;
      }
    r << numero;
  }
  return r;
}

void lancarRecPag(const DadosFinalizacao& d, const Leitura& w, const QString& numero, const MomentoServidor& agora) {
  const SessaoCaixa& S = d.Args.Sessao;
  const bool comTef =
      !S.Config.TipoTef.isEmpty() && (S.Config.emitirnfcefinalvenda || S.Config.emitircfesatfinalvenda);
  const QString operador = S.Maquina.isEmpty() ? S.Apelido() : S.Apelido() + u'(' + S.Maquina + u')';
  const QList<QString> numerosTef =
      comTef ? numerosTefDasParcelas(w.parcelas, transacoesTef(S)) : QList<QString>();
  // The instalments go together, in their order; a card fee's rows after its
  // instalment.
  LinhasJuntas juntas(S.Rede, QStringLiteral("recpag"));
  for (qsizetype k = 0; k < w.parcelas.size(); ++k) {
    const ParcelaVenda& r = w.parcelas[k];
    const bool recebido = r.ValorReal > 0;
    // Money taken at the till is accounted by its movements, unless the
    // workstation also sends it to the receivables.
    if (!recebido || d.Args.EnviarPagamentosAvista) {
      QString documento = r.NumeroDocumento;
      if (comTef && !numerosTef[k].isEmpty()) documento = numerosTef[k];
      {
        // A row received now carries its payment date and value; a receivable does not.
        const QString conciliado = r.Forma == u"DINHEIRO" ? QStringLiteral("SIM") : QStringLiteral("NÃO");
        Colunas linha{{QStringLiteral("Documento"), QString(numero + r.Documento)},
                      {QStringLiteral("Empresa"), S.Empresa},
                      {QStringLiteral("DataDocumento"), data(agora.DataTexto)},
                      {QStringLiteral("Cliente"), d.Args.Cliente},
                      {QStringLiteral("Tipo"), recebido ? QStringLiteral("4") : QStringLiteral("2")},
                      {QStringLiteral("CustoPrincipal"), d.Args.Sessao.Config.VendaCustoPrincipal},
                      {QStringLiteral("CustoSecundario"), d.Args.Sessao.Config.VendaCustoSecundario},
                      {QStringLiteral("Historico"), QString(r.Historico + numero)},
                      {QStringLiteral("FormaPagamento"), r.Forma},
                      {QStringLiteral("Datavencimento"), data(r.Vencimento)},
                      {QStringLiteral("NumeroDocumento"), documento},
                      {QStringLiteral("TipoLancamento"), QStringLiteral("NORMAL")},
                      {QStringLiteral("Conciliado"), conciliado},
                      {QStringLiteral("ClienteConta"), r.Conta},
                      {QStringLiteral("Operador"), operador},
                      {QStringLiteral("DataHoraAtualizado"), dataHora(agora.DataHoraTexto)},
                      {QStringLiteral("ValorOriginal"), num(r.ValorOriginal)},
                      {QStringLiteral("ValorPrevisto"), num(r.ValorPrevisto)}};
        if (recebido)
          linha << qMakePair(QStringLiteral("DataPagamento"), data(r.Pagamento))
                << qMakePair(QStringLiteral("ValorReal"), num(r.ValorReal));
        juntas.junta(linha);
      }
    }
    if (r.TaxaCartao > 0 && !d.Args.Sessao.Config.CartaoPrincipal.isEmpty()) {
      juntas.grava();
      LancaTaxaCartao(S, numero + r.Documento, S.Empresa, d.Args.Cliente, r.Forma, r.Vencimento, r.Conta,
                      r.TaxaCartao, r.ValorPrevisto, false);
    }
  }
  juntas.grava();
}

// The till movements of one call: cash (net of the change when other forms
// paid too), then each other form with an amount; numbered from "-F01". True
// when the cash row already holds the cash net of the change. The exchange
// voucher's call writes its own movement only: the other forms were paid once,
// and the sale's call already took them into the till.
bool lancarCaixa(const TVendaEmCurso& venda, const DadosFinalizacao& d, const QString& numero, const QString& descricao,
                 Currency valor, Currency desconto, Currency credito, const MomentoServidor& agora) {
  const SessaoCaixa& S = d.Args.Sessao;
  const ValoresPagamento& v = d.Valores;
  const Currency p1 = ArredondaDinheiro(v.Pagamento[1]);
  int seq = 0;
  bool liquido = false;
  const bool vale = descricao == u"VALE TROCA";
  LinhasJuntas juntas(S.Rede, QStringLiteral("caixa"));
  const auto insere = [&](Currency quantia, const QString& forma) {
    ++seq;
    juntas.junta(
        {{QStringLiteral("NumeroCaixa"), S.Maquina},
         {QStringLiteral("NumeroDocumento"), descricao},
         {QStringLiteral("DataEmissao"), data(agora.DataTexto)},
         {QStringLiteral("Empresa"), S.Empresa},
         {QStringLiteral("Cliente"), d.Args.Cliente},
         {QStringLiteral("Documento"), QString(numero + QStringLiteral("-F%1").arg(seq, 2, 10, QLatin1Char('0')))},
         {QStringLiteral("Valor"), num(quantia)},
         {QStringLiteral("Operador"), S.Apelido()},
         {QStringLiteral("DataHoraEmissao"), dataHora(agora.DataHoraTexto)},
         {QStringLiteral("FormaPagamento"), forma},
         {QStringLiteral("Vendedor"), d.Args.Vendedor},
         {QStringLiteral("Desconto"), num(desconto)}});
  };
  if (p1 > 0.001 || v.Pagamento[1] < 0) {
    const QString forma = valor > 0 && !vale                 ? QStringLiteral("DINHEIRO")
                          : venda.ValorValeTroco > 0 && vale ? QStringLiteral("VALE TROCA")
                                                             : QString();
    Currency quantia = p1;
    if (p1 > valor - desconto) {
      bool outras = false;
      for (int k = 2; k <= 4; ++k) outras = outras || (presente(v.Pagamento[k]) && !v.Forma[k].isEmpty());
      quantia = ArredondaDinheiro(outras ? p1 - d.Troco : vale ? valor - desconto - credito : valor - desconto);
      liquido = true;
    }
    insere(quantia, forma);
  }
  for (int k = 2; k <= 4 && !vale; ++k)
    if (presente(v.Pagamento[k])) insere(ArredondaDinheiro(v.Pagamento[k]), v.Forma[k]);
  juntas.grava();
  return liquido;
}

// The change handed back when other forms paid part of the sale and the cash
// row holds the cash as handed over: a control movement of the till, under this
// sale's number. A cash row already net of the change gets none (the change
// would leave the till's balance twice).
void lancarTroco(const DadosFinalizacao& d, const QString& numero, const MomentoServidor& agora) {
  const SessaoCaixa& S = d.Args.Sessao;
  const ValoresPagamento& v = d.Valores;
  if (d.Troco <= 0 || v.Pagamento[2] + v.Pagamento[3] + v.Pagamento[4] <= 0) return;
  insereLinha(S.Rede, QStringLiteral("caixa"),
              {{QStringLiteral("Empresa"), S.Empresa},
               {QStringLiteral("NumeroCaixa"), S.Maquina},
               {QStringLiteral("DataEmissao"), data(agora.DataTexto)},
               {QStringLiteral("Cliente"), QStringLiteral("Veltrane")},
               {QStringLiteral("Documento"), QString(numero + QStringLiteral("-T0"))},
               {QStringLiteral("Valor"), num(-d.Troco)},
               {QStringLiteral("Operador"), S.Apelido()},
               {QStringLiteral("DataHoraEmissao"), dataHora(agora.DataHoraTexto)},
               {QStringLiteral("Vendedor"), QStringLiteral("DINHEIRO")},
               {QStringLiteral("FormaPagamento"), QStringLiteral("( - ) Troco")}});
}

// A table of connection Dona as connection Pela reaches it: through the same
// connection, or another one to the same server with the same login (then named
// with Dona's database); empty when it is on another server, or it cannot be told.
QString tabelaPelaConexao(const TZConnection* Dona, const TZConnection* Pela, const QString& Tabela) {
  if (!Dona || !Pela) return {};
  if (Dona == Pela) return Tabela;
  const auto porta = [](const TZConnection* c) { return c->Port() > 0 ? c->Port() : 3306; };
  const QString host = Dona->HostName().trimmed(), base = Dona->Database().trimmed();
  if (host.isEmpty() || host.compare(Pela->HostName().trimmed(), Qt::CaseInsensitive) != 0 ||
      porta(Dona) != porta(Pela) || Dona->User() != Pela->User() || !kvschema::NomeSimples(base) ||
      !kvschema::NomeSimples(Tabela))
    return {};
  return base == Pela->Database().trimmed() ? Tabela : u'`' + base + QStringLiteral("`.") + Tabela;
}

// The workstation's header table as the shared connection reaches it.
QString balcaoPelaRede(const SessaoCaixa& S) {
  return S.Local ? tabelaPelaConexao(S.Local, S.Rede, recibo::TabelaBalcao(S)) : QString();
}

bool ehOP(const DadosFinalizacao& d) { return d.Args.NumeroPainel.startsWith(QLatin1String("OP")); }

// The envelope goes with this sale only while no other stored sale has it: one
// another till's sale took since the payment's check refuses this posting.
void tomaEnvelope(const DadosFinalizacao& d, const QString& Numero) {
  const QString envelope = d.Envelope.trimmed();
  if (!d.Args.CaixaNumeroEnvelopeObriga || envelope.toInt() <= 0 || ehOP(d)) return;
  const SessaoCaixa& S = d.Args.Sessao;
  const ParametrosSql p{{QStringLiteral("kvnumero"), Numero}, {QStringLiteral("kvenvelope"), envelope}};
  if (ExecutaSqlLancamentoContando(QStringLiteral("update envelope set numerovenda=:kvnumero where numero=:kvenvelope "
                                                  "and (numerovenda=:kvnumero or not ") +
                                       EnvelopeTomadoSql() + u')',
                                   p, S.Rede) > 0)
    return;
  // The row as the other till left it (a locking read: the posting's snapshot
  // may be older than its commit).
  TZQuery z(S.Rede);
  AbreConsultaParametros(&z, S.Rede,
                         QStringLiteral("select numerovenda from envelope where numero=:kvenvelope limit 0,1 for update"),
                         {{QStringLiteral("kvenvelope"), envelope}});
  if (!z.Active() || z.IsEmpty()) return;  // not in the table: nothing to mark, as before
  const QString outra = recibo::Txt(z, QStringLiteral("numerovenda"));
  // Already this document's (the update changed no row, as it held this number).
  if (outra.trimmed() == Numero.trimmed()) return;
  throw ERecusaLancamento(S.Apelido() + QStringLiteral(", o envelope [") + envelope +
                          QStringLiteral("] já foi utilizado na venda [") + outra +
                          QStringLiteral("] em outra estação; esta venda não foi gravada. Informe outro envelope !!!"));
}
bool capturandoOS(const DadosFinalizacao& d) { return d.Args.Captura == CapturaVenda::OrdemServico; }
// The service order a payment at the till closes: the till's document, else
// the number captured.
QString ordemServicoPaga(const TVendaEmCurso& venda, const DadosFinalizacao& d) {
  return PrimeiroPreenchido(d.Args.NumeroDocumento, venda.NumeroCapturado).trimmed();
}

// What the payment checked before its posting, made again at the posting's
// start on the rows locked first, before any other read (the captured order,
// then the customer): a posting of another till on them commits first, and the
// checks read what it stored. A refusal (ERecusaLancamento) undoes the posting.
void confereAntesDaVenda(const TVendaEmCurso& venda, const DadosFinalizacao& d) {
  const SessaoCaixa& S = d.Args.Sessao;
  const bool os = capturandoOS(d) && !ehOP(d);
  const QString ordem = os ? ordemServicoPaga(venda, d) : d.Args.NumeroPainel.trimmed();
  std::optional<OrdemTravada> travada;
  if (os) travada = TravaOrdemServico(S, ordem);
  else if (ehOP(d)) travada = TravaOrdemProducao(S, ordem);
  if (const QString recusa = ConfereCreditoNoLancamento(d.Valores, d.Args); !recusa.isEmpty())
    throw ERecusaLancamento(recusa);
  if (travada && os) ConfereOrdemServicoPaga(S, venda, ordem, *travada);
  else if (travada) ConfereOrdemProducaoPaga(S, venda, ordem, *travada);
  else RecusaOrdemSemCaptura(S);
}

// A captured order's terms refused (another till paid the production order,
// or the order was deleted, while they were open): the part before them wrote
// no sale and took no stock of the order, only what the customer handed over
// here for it, the loyalty bonus spent and the goods given back (their return,
// the stock they brought in and its till row). Nothing was paid here, so these
// are undone in one posting: the customer keeps the bonus, and the goods go
// back to them. Bonus is that of a production order (a service order's goes
// back with the order's deletion, which reads what the order recorded).
void desfazAntesDosPrazosDaOrdem(const SessaoCaixa& S, const QString& Cliente, const QString& Ordem, double Bonus,
                                 const QString& Devolucao) {
  if (Bonus <= 0 && Devolucao.isEmpty()) return;
  ExecutaLancamento(
      [&] {
        if (!Devolucao.isEmpty())
          ExcluiDevolucaoDaVenda(S.Rede, Devolucao, S.Empresa, Ordem, AutorLogDaSessao(S));
        if (Bonus > 0) {
          DevolveBonusFidelidade(S.Rede, Cliente, Ordem, Currency(Bonus));
          ExecutaSqlLancamento(QStringLiteral("update producao set valorfidelidade=greatest(ifnull(valorfidelidade,0)-"
                                              ":u,0) where numero=:n and empresa=:e"),
                               {{QStringLiteral("u"), Bonus}, {QStringLiteral("n"), Ordem},
                                {QStringLiteral("e"), S.Empresa}},
                               S.Rede);
        }
      },
      S.Rede);
}

}  // namespace

namespace kv::teste {
int repeticoesLancamento() { return repeticoes(); }
}  // namespace kv::teste

namespace {
// The posting's refusal of the payment's amounts (told before it is thrown).
class LancamentoRecusado : public EAbort {};
}  // namespace

void LancaVendaPaga(TVendaEmCurso& venda, DadosFinalizacao& d) {
  const SessaoCaixa& S = d.Args.Sessao;
  Leitura w;
  w.itens = le(S.Local, QStringLiteral("select * from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                            QStringLiteral(" order by recno"));
  w.parcelas = parcelasDaVenda(d, QStringLiteral(" order by recno"));
  w.seriais =
      le(S.Tmp, QStringLiteral("select * from tempserial") + S.Maquina + QStringLiteral(" order by codigofornecedor"));
  w.totais = totaisDosItens(w.itens);
  // Whatever screen called it, a payment with a negative amount or one that does
  // not cover the sale is never stored.
  if (const QString recusa = RecusaValoresLancamento(d.Valores, w.totais); !recusa.isEmpty()) {
    MostraMensagem(S.Apelido() + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    throw LancamentoRecusado();
  }
  const bool sorteia = d.SorteiaNumero && d.Numero.trimmed().isEmpty();
  QString numeroPago = sorteia ? QString() : PrimeiroPreenchido(d.Numero, venda.NumeroVenda);
  // The work rows are becoming this sale: a till that finds the sale stored
  // clears them instead of offering them again. Where the shared connection
  // reaches the workstation's header, the mark is written in the posting itself
  // (set exactly when the sale is stored, one flush of the log fewer), and so
  // is the draw of a new number; else the number is drawn and the mark is on
  // the disk before the posting starts.
  const QString balcaoNaRede = balcaoPelaRede(S);
  // The payment's values go with the mark, in the same statement.
  const QString valores =
      d.GravaValoresCabecalho ? u',' + AtribuicoesValoresCabecalho(d.Valores) : QString();
  const auto marcaBalcao = [&](const QString& Numero) {
    ExecutaSqlLancamento(QStringLiteral("update ") + balcaoNaRede + QStringLiteral(" set Numero=:kvnumero") + valores,
                         {{QStringLiteral("kvnumero"), Numero}}, S.Rede);
  };
  const auto sorteiaNumero = [&] {
    QString erro;
    const QString n =
        ProximoNumeroConexao(SorteioDaSessao(S), S.Empresa, QStringLiteral("VN"), QStringLiteral("venda"), &erro);
    if (n.isEmpty()) throw EDatabaseError(QStringLiteral("não foi possível gerar o número da venda: ") + erro);
    return n;
  };
  if (sorteia && balcaoNaRede.isEmpty()) numeroPago = sorteiaNumero();
  if (balcaoNaRede.isEmpty())
    recibo::ExecutaNaEstacao(S, QStringLiteral("update ") + recibo::TabelaBalcao(S) + QStringLiteral(" set Numero=") +
                                    q(numeroPago) + valores);
  const Currency credito = w.totais.Troca;
  const Currency devido = w.totais.Total - credito;
  int vezes = 0;
  QString numero;
  QStringList codigos, tributos;
  for (const Linha& i : w.itens) {
    codigos << i["codigo"];
    tributos << i["sittrib"];
  }
  MomentoServidor agora;
  bool gradeEmUso = false, materiaPrima = true;
  // The stock of the sale's items leaves last, just before the commit: the
  // balances of the products every till sells are then held only for the end of
  // the posting instead of all of it.
  QList<QPair<qint64, double>> baixas;
  QList<UnidadeDaLinha> unidades;
  const auto baixaEstoque = [&] {
    // The balances the item entry checked, checked again under lock: another
    // till may have sold the last unit since.
    if (!(S.Config.EstoqueNegativo && S.Config.estoquenegativoorcamento))
      ConfereSaldosTravados(baixas, SaldosConferidos::ProdutosEMateriasPrimas, S.Rede);
    MovimentaSaldosEstoque(baixas, QStringLiteral("1"));
    baixas.clear();
    confereUnidadesTravadas(S, unidades);
    unidades.clear();
  };
  // The header and the items; with the detailed payment they commit by
  // themselves, the terms window posts the receivables in a posting of its own
  // and the rest of the sale follows in a third.
  bool cabecalhoGravado = false;
  // What of the customer's the part before the terms spent and took back (the
  // bonus, the goods given back), kept to be undone when those terms are refused.
  double bonusGasto = 0;
  QString devolucao;
  // The loyalty bonus of the form paid with it, spent with the document that
  // records what it gave (Tabela: the sale, the service or production order).
  const auto gastaBonus = [&](const QString& Tabela) {
    if (GastaBonusFidelidade(S, d.Valores.Forma[2], d.Args.Cliente, numero, Tabela, double(d.Valores.Pagamento[2])))
      bonusGasto = double(d.Valores.Pagamento[2]);
  };
  const auto cabecalho = [&] {
    if (vezes++ > 0) ++repeticoes();
    numero = numeroPago;
    // The number drawn (and the header marked) after the sale's readings, just
    // before its first row is made: the counter's row, which every till's sale
    // and every other document's number share, is then held only for the
    // writes and the commit, not while another till holds a product this sale
    // reads.
    bool numerar = !balcaoNaRede.isEmpty();
    const auto numera = [&] {
      if (!numerar) return;
      numerar = false;
      if (sorteia) numero = sorteiaNumero();
      marcaBalcao(numero);
    };
    cabecalhoGravado = false;
    bonusGasto = 0;
    devolucao.clear();
    baixas.clear();
    unidades.clear();
    confereAntesDaVenda(venda, d);
    if (!d.LogOperacao.isEmpty()) GravaLog(AutorLogDaSessao(S), d.LogOperacao, d.LogDetalhe);
    // One reading gives every row of the sale the server's time, tells whether
    // the shop uses grids and raw materials at all, and the seller's percentage.
    std::optional<double> percentual;
    {
      TZQuery z(S.Rede);
      if (AbreConsultaParametros(&z, S.Rede,
                                 QStringLiteral("select localtimestamp,exists(select 1 from grade),exists(select 1 from "
                                                "kitprima),(select percentual from vendedor where nome=:kvvendedor and "
                                                "empresa=:kvempresa and not ") +
                                     TGenericoDb::CondicaoVendedorExemplo(QString()) + QStringLiteral(" limit 0,1)"),
                                 {{QStringLiteral("kvvendedor"), d.Args.Vendedor}, {QStringLiteral("kvempresa"), S.Empresa}}) &&
          !z.IsEmpty()) {
        agora = MomentoDoServidor(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), z.Fields(0)->AsDateTime()));
        gradeEmUso = z.Fields(1)->AsInteger() != 0;
        materiaPrima = z.Fields(2)->AsInteger() != 0;
        percentual = z.Fields(3)->IsNull() ? 0.0 : z.Fields(3)->AsFloat();
      } else {
        agora = AgoraServidor(S.Rede);
        gradeEmUso = !ExisteTabela(QStringLiteral("grade"), QStringLiteral("rede"), QStringLiteral("recno"));
        materiaPrima = true;
      }
    }
    if (!w.itens.isEmpty()) {
      if (!ehOP(d)) {
        if (!capturandoOS(d)) {
          // What the items' taxes read, once for the sale: the products together.
          LeituraFiscal fiscal;
          fiscal.LeProdutos(codigos);
          fiscal.LeTributos(tributos);
          baixas = baixasDaVenda(S, w, fiscal, unidades);
          // The items' rows made first: when none has work after its writing,
          // their ICMS and the header's are computed before anything is
          // written, and each row is written once with its final values.
          const bool partilha = PartilhaIcmsSeAplica(S.Empresa, d.Args.Cliente, &fiscal);
          numera();
          const QList<LinhaDetalhe> detalhe = montaDetalhe(d, w, numero, agora, fiscal, gradeEmUso, partilha);
          std::optional<IcmsDosItens> icms;
          if (std::none_of(detalhe.cbegin(), detalhe.cend(), [](const LinhaDetalhe& l) { return l.sozinha; }))
            icms = icmsDoDetalhe(d, detalhe, fiscal);
          lancarVenda(d, w, numero, agora, percentual, icms ? icms->Cabecalho : QVariantList());
          cabecalhoGravado = true;
          gastaBonus(QStringLiteral("venda"));
          gravaDetalhe(d, w, numero, fiscal, gradeEmUso, partilha, detalhe, icms ? &*icms : nullptr);
        } else {
          // No sale, so no number is drawn for one: the mark names the order
          // it closes, which a till started again after a crash finds closed.
          if (numerar) marcaBalcao(ordemServicoPaga(venda, d));
          numerar = false;
          numero = d.Args.NumeroDocumento;
          gastaBonus(QStringLiteral("os"));
        }
      } else {
        gastaBonus(QStringLiteral("producao"));
      }
    }
    numera();
  };
  // The goods given back, when the work rows read hold any.
  const auto troca = [&] {
    if (w.totais.Troca == 0 && std::none_of(w.itens.cbegin(), w.itens.cend(), [](const Linha& i) {
          return i["tipo"].trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
        }))
      return;
    const QString numeroAntes = venda.NumeroVenda;
    venda.NumeroVenda = numero;
    try {
      devolucao = LancarTrocaMercadoria(S, venda, d.Args.Vendedor, d.Args.Cliente, QStringLiteral("recno"));
    } catch (...) {
      venda.NumeroVenda = numeroAntes;
      throw;
    }
  };
  // The raw materials of the items sold (the sale found by its number, and only
  // when some product has raw materials at all), in the posting that checked
  // their balances: the check's locks are held until they are consumed.
  const auto baixaMateriasPrimas = [&] {
    if (!ehOP(d) && materiaPrima) BaixaMateriaPrima(S, QStringLiteral("venda"), QString(), QString(), S.Empresa, numero);
  };
  const auto resto = [&] {
    if (!w.itens.isEmpty()) {
      if (!d.Detalhado && devido > 0) {
        const bool excecao = [&] {
          for (int k = 2; k <= 4; ++k)
            if (d.Valores.Forma[k] == d.Args.PagamentoExcessao && d.Valores.Pagamento[k] > 0.001) return true;
          return false;
        }();
        if (d.Args.LancarAutomatico || excecao) {
          if (venda.NumeroCapturado.startsWith(QLatin1String("OS"))) numero = venda.NumeroCapturado;
          MostraAlerta(QStringLiteral("Gerando financeiro..."));
          lancarRecPag(d, w, numero, agora);
          MostraAlerta(QString());
        }
      }
    }
    if (!(d.Detalhado && d.PagamentoDetalhado)) FechaNotaBalcaoCapturada(venda, d.Args);
    if (!(d.Detalhado && d.PagamentoDetalhado)) baixaMateriasPrimas();
    if (capturandoOS(d) && !ehOP(d) && !(d.Detalhado && d.PagamentoDetalhado))
      FechaOrdemServicoPaga(S, ordemServicoPaga(venda, d));
    // Goods given back that pay the whole sale (an even exchange, or one that
    // leaves a change voucher) take no money: the payment is never shown, the
    // cash it holds is the amount due set by the screen (negative for a voucher:
    // the voucher itself, whose own movement records it) and an amount left on
    // another form from before the goods were given back was charged to no one.
    const bool pagoPelaTroca = credito != 0 && ArredondaDinheiro(devido) <= 0;
    const bool liquido = !d.Detalhado && !pagoPelaTroca &&
                         lancarCaixa(venda, d, numero, QStringLiteral("PRODUTO"), devido, d.Valores.Desconto, credito,
                                     agora);
    if (!liquido && !pagoPelaTroca) lancarTroco(d, numero, agora);
    if (!(d.Detalhado && d.PagamentoDetalhado)) {
      tomaEnvelope(d, numero);
      troca();
    }
    if (venda.ValorValeTroco > 0)
      lancarCaixa(venda, d, numero, QStringLiteral("VALE TROCA"), venda.ValorValeTroco, 0, credito, agora);
  };
  d.AlgoGravado = false;
  if (d.Detalhado && d.PagamentoDetalhado) {
    ExecutaLancamento(
        [&] {
          cabecalho();
          // The captured service order goes with the part that commits now,
          // where it was found open under lock: the terms that follow are this
          // sale's, never those of an order another till paid meanwhile.
          if (capturandoOS(d) && !ehOP(d)) FechaOrdemServicoPaga(S, ordemServicoPaga(venda, d));
          // So does the captured counter note: one changed or paid at another
          // till since its capture refuses the sale before anything commits.
          FechaNotaBalcaoCapturada(venda, d.Args);
          // And the envelope, which another till's sale may have taken since the check.
          tomaEnvelope(d, numero);
          // The return of the goods given back goes with the sale it belongs
          // to: one that cannot be stored (no return number drawn) undoes the
          // sale before the terms are posted, never after it committed.
          troca();
          baixaMateriasPrimas();
          baixaEstoque();
        },
        S.Rede);
    d.AlgoGravado = true;
    venda.NumeroVenda = numero;
    // The sale is stored from here on, whatever of its rest fails.
    d.Numero = numero;
    d.CabecalhoGravado = cabecalhoGravado;
    const QString ultimaAntes = venda.NumeroUltimaVenda;
    if (cabecalhoGravado) venda.NumeroUltimaVenda = numero;
    // The document reversed, or paid at another till, meanwhile: nothing of
    // this payment was received here, so none of its till movements (the
    // change, the exchange voucher with the payment's forms) is posted, and
    // the workstation's last sale (the one its fiscal document buttons open)
    // stays the one before.
    d.SemPrazos = !d.PagamentoDetalhado(numero);
    if (d.SemPrazos) venda.NumeroUltimaVenda = ultimaAntes;
    if (d.SemPrazos && (ehOP(d) || capturandoOS(d)))
      desfazAntesDosPrazosDaOrdem(S, d.Args.Cliente, numero, ehOP(d) ? bonusGasto : 0, devolucao);
    if (!d.SemPrazos) ExecutaLancamento(resto, S.Rede);
  } else {
    ExecutaLancamento(
        [&] {
          cabecalho();
          resto();
          baixaEstoque();
        },
        S.Rede);
  }
  d.AlgoGravado = true;
  venda.NumeroVenda = numero;
  if (cabecalhoGravado && !d.SemPrazos) venda.NumeroUltimaVenda = numero;
  d.Numero = numero;
  d.CabecalhoGravado = cabecalhoGravado;
}

void ConcluiVendaPaga(const TVendaEmCurso& venda, const DadosFinalizacao& d) {
  const SessaoCaixa& S = d.Args.Sessao;
  const bool temItens =
      recibo::Registro(S.Local, QStringLiteral("select recno from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                                    QStringLiteral(" limit 0,1"))
          .Existe();
  // A service order paid at the till on the FastReport roll prints the order
  // itself (os/osdet), and the rest of the print, the drawer included, is skipped.
  const bool ordemNaBobinaFast =
      S.Config.CaixaPapelOrdemServico == QStringLiteral("Bobina Térmica FastReport") &&
      (venda.NumeroVenda.startsWith(QLatin1String("OS")) || venda.NumeroCapturado.startsWith(QLatin1String("OS")));
  if (temItens && !ehOP(d) && ordemNaBobinaFast) {
    TCaixaImpressao imp(S);
    const QString ordem =
        venda.NumeroVenda.startsWith(QLatin1String("OS")) ? venda.NumeroVenda : venda.NumeroCapturado;
    // A print that failed has been told by the print itself, never as a success.
    const bool impressa =
        imp.NotaVenda(QStringLiteral("Os"), QStringLiteral("Osdet"), S.Empresa,
                      VendaRecibo{ordem, venda.Cliente, venda.Vendedor}, QStringLiteral("V"), nullptr, 0, QString(),
                      QString(), QString());
    imp.FormClose();
    if (impressa)
      MostraMensagem(S.Apelido() + QStringLiteral(", impressão concluída com sucesso !!!."), QStringLiteral("Sucesso"),
                     QStringLiteral("OK"), 0, clGreen, 0, 0);
  } else if (temItens && !ehOP(d)) {
    if (!S.Config.CaixaPapel.isEmpty()) {
      bool imprime = true;
      QString modo = QStringLiteral("P");
      if (d.Args.PerguntaImprimeSimples) {
        modo = QStringLiteral("V");
        imprime = MostraMensagem(S.Apelido() + QStringLiteral(", deseja imprimir ") + S.Config.CaixaPapel + QStringLiteral(" ?"),
                                 QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM";
      }
      if (imprime) {
        TCaixaImpressao imp(S);
        // The shop's own template for the till's paper, when it has one.
        if (!S.Config.FormularioImpressaoCaixa.isEmpty())
          imp.ImpressaoExtraCaixa(S.Config.FormularioImpressaoCaixa, QStringLiteral("venda"), QStringLiteral("vendadet"),
                                  S.Empresa, venda.NumeroVenda);
        else
          imp.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), S.Empresa,
                        VendaRecibo{venda.NumeroVenda, venda.Cliente, venda.Vendedor}, modo, nullptr, double(d.Troco),
                        QString(), QString(), QString());
        imp.FormClose();
      }
    }
    if (S.Config.GavetaNaoFiscal) {
      TCaixaImpressao imp(S);
      imp.AbrirGavetaNaoFiscal(S.Config.CaixaPapel);
    }
  }
  if (!S.Config.FormaPagamentoComprovante.isEmpty()) {
    // Each term shows the credit left once its instalment is owed, after the
    // terms before it: three of 100,00 on 1000,00 leave 900,00, 800,00 and
    // 700,00, where each said 900,00 as if it were the only debt. A client
    // without a credit limit has no credit to show (it read as a negative one).
    std::optional<Currency> restante = d.CreditoDisponivel;
    for (const ParcelaVenda& r : parcelasDaVenda(d, QString())) {
      if (r.ValorReal != 0 || !recibo::PedeReconhecimento(r.Forma, S.Config.FormaPagamentoComprovante)) continue;
      if (restante) *restante -= Currency(r.ValorOriginal);
      TCaixaImpressao imp(S);
      // The raw acknowledgement fails in silence: its failure is told here.
      imp.AvisaSeFalhou(imp.ImprimirReconhecimentoDivida(
                            venda.NumeroVenda, d.Args.Cliente, r.Vencimento, r.ValorPrevisto,
                            restante ? FloatToStrF(double(*restante), TFloatFormat::ffNumber, 10, 2) : QString(),
                            S.Config.CaixaPapel, r.Forma),
                        QStringLiteral("reconhecimento de dívida da venda ") + venda.NumeroVenda);
    }
  }
}

bool FinalizarPagamento(TVendaEmCurso& venda, DadosFinalizacao& d) {
  const SessaoCaixa& S = d.Args.Sessao;
  // The loyalty bonus must cover its form's amount before anything is written.
  const QString& fidelidade = S.Config.formapagamentofidelidade;
  if (!fidelidade.isEmpty() && MaiusculoSemAspas(d.Valores.Forma[2]) == MaiusculoSemAspas(fidelidade)) {
    const double saldo = SaldoBonusFidelidade(S.Rede, d.Args.Cliente);
    if (saldo < d.Valores.Pagamento[2]) {
      UtilizaBonusFidelidade(SessaoProgramaDoCaixa(S), d.Valores.Forma[2], d.Args.Cliente, d.Numero, S.Empresa,
                             QStringLiteral("venda"), double(d.Valores.Pagamento[2]));
      return false;
    }
  }
  // The credit the acknowledgements print is the client's before this sale.
  if (!S.Config.FormaPagamentoComprovante.isEmpty())
    d.CreditoDisponivel = LeCreditoCliente(S.Rede, d.Args.Cliente, S.Empresa).Disponivel;
  // The popular-pharmacy authoriser's entries; the sale is posted as any other.
  if (EntradasDeFarmaciaOtica().Farmacia) {
    if (VendaFarmaciaPopular(S.Rede, d.Args.NumeroDocumento, S.Empresa))
      ExecutaOperacaoFarmacia(QStringLiteral("CONFIRMAR"), d.Args.NumeroDocumento);
    if (d.Args.FarmaciaPopular) ExecutaOperacaoFarmacia(QStringLiteral("VINCULADO"), d.Args.NumeroDocumento);
  }
  // A refusal of the posting (told) leaves nothing written.
  if (!capturandoOS(d)) MostraAlerta(QStringLiteral("Efetivando venda..."));
  // The sale is stored: whatever failed after its commit is told, and the work
  // rows of the stored sale are cleared so that it cannot be paid again.
  const auto gravadaSemOResto = [&](const std::exception& e, const QString& Ultima) {
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Venda gravada"),
             d.Numero + QStringLiteral(" ") + QString::fromUtf8(e.what()));
    MostraMensagem(S.Apelido() + QStringLiteral(", a venda [") + d.Numero +
                       QStringLiteral("] foi gravada, mas o que segue a gravação não foi concluído: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    LimpaVendaJaGravada(S, venda, Ultima);
  };
  try {
    LancaVendaPaga(venda, d);
  } catch (const LancamentoRecusado&) {
    MostraAlerta(QString());
    return false;
  } catch (const std::exception& e) {
    MostraAlerta(QString());
    // With the detailed payment the sale and its terms commit before the rest
    // of its posting: a failure of that rest leaves the sale stored, never to
    // be offered for payment again as if nothing were written.
    if (d.AlgoGravado) {
      gravadaSemOResto(e, d.CabecalhoGravado ? venda.NumeroVenda : QString());
      return true;
    }
    const auto* recusa = dynamic_cast<const ERecusaLancamento*>(&e);
    if (!recusa) throw;
    // What another till did meanwhile, told once the posting is undone.
    MostraMensagem(recusa->mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  // The workstation's last sale is a sale header written: a sale without items,
  // a service order paid here or a production order's payment writes none. It
  // is written with the clearing of the work rows, in the same transaction.
  const QString ultima = d.CabecalhoGravado && !d.SemPrazos ? venda.NumeroVenda : QString();
  try {
    // Without its terms the sale was not paid here: no receipt, drawer nor debt
    // acknowledgement; its work rows go, as those of a stored sale do.
    if (!d.SemPrazos) ConcluiVendaPaga(venda, d);
    LimparDadosVendaPaga(S, venda, ultima);
  } catch (const std::exception& e) {
    gravadaSemOResto(e, ultima);
  }
  return true;
}

void LimparDadosVendaPaga(const SessaoCaixa& S, TVendaEmCurso& venda, const QString& UltimaVenda) {
  venda.LimpaCaptura();
  venda.CreditoTroca = 0;
  venda.ValorValeTroco = 0;
  MostraAlerta(QStringLiteral("Liberando caixa para nova operação"));
  // The items and the header's mark go together: items left behind without the
  // mark would be offered again as a sale still to pay. The workstation's last
  // sale, its card transactions and the scratch rows its link reaches go in the
  // same transaction: one write of the server's log for the whole clearing.
  if (!S.Local) throw EDatabaseError(QStringLiteral("a estação não tem conexão com suas tabelas de trabalho"));
  const QString seriais = tabelaPelaConexao(S.Tmp, S.Local, QStringLiteral("tempserial") + S.Maquina);
  const QString parcelas = tabelaPelaConexao(S.Tmp, S.Local, TabelaParcelas(S));
  // A scratch table the workstation has not made (or made before the column
  // existed) holds nothing to clear.
  const auto apagaSeHouver = [&](const QString& Sql, const ParametrosSql& Parametros) {
    try {
      ExecutaSqlLancamento(Sql, Parametros, S.Local);
    } catch (const EDatabaseError& e) {
      if (e.code() != 1146 && e.code() != 1054) throw;
    }
  };
  ExecutaLancamento(
      [&] {
        if (!UltimaVenda.isEmpty())
          ExecutaSqlLancamento(QStringLiteral("update ") + S.TabelaConfig + QStringLiteral(" set ultimavenda=:kvultima"),
                               {{QStringLiteral("kvultima"), UltimaVenda}}, S.Local);
        LimpaCabecalhoCompleto(S, venda.ProximoCabecalho ? &*venda.ProximoCabecalho : nullptr);
        ExecutaSqlLancamento(QStringLiteral("delete from ") + S.TabelaMaquina(QStringLiteral("itbalcao")), {}, S.Local);
        if (!seriais.isEmpty()) apagaSeHouver(QStringLiteral("delete from ") + seriais, {});
        if (!parcelas.isEmpty()) apagaSeHouver(QStringLiteral("delete from ") + parcelas, {});
        // The card transactions of the sale just stored: their rows go, the table
        // stays (no table is dropped on the road of a sale).
        apagaSeHouver(QStringLiteral("delete from teftemp where coalesce(maquina,'')=:kvmaquina"),
                      {{QStringLiteral("kvmaquina"), S.Maquina.trimmed()}});
      },
      S.Local);
  if (venda.ProximoCabecalho) venda.ProximoCabecalho->Gravado = true;
  ExcluiGradesEmCurso(S);
  if (seriais.isEmpty()) ExecutaSql(QStringLiteral("delete from tempserial") + S.Maquina, S.Tmp, false);
  if (parcelas.isEmpty()) ExecutaSql(QStringLiteral("delete from ") + TabelaParcelas(S), S.Tmp, false);
  MostraAlerta(QString());
}

bool LimpaVendaJaGravada(const SessaoCaixa& S, TVendaEmCurso& venda, const QString& UltimaVenda) {
  // No header work row (or no table yet): no sale can be half stored.
  const QString numero = recibo::Registro(S.Local, QStringLiteral("select Numero from ") + recibo::TabelaBalcao(S) +
                                                       QStringLiteral(" limit 0,1"))[QStringLiteral("numero")]
                             .trimmed();
  if (numero.isEmpty()) return false;
  const bool cabecalho =
      !PegaValorSql(QStringLiteral("select recno from venda where numero=") + q(numero) +
                        QStringLiteral(" and empresa=") + q(S.Empresa) + QStringLiteral(" and tipo='1' limit 0,1"),
                    S.Rede)
           .isEmpty();
  // A service order closed, or a production order paid, at the till writes no
  // sale: the mark names the order, and its lines are not paid again. Only a
  // mark written in the posting itself tells so: one written before it stays
  // after a posting refused for an order another till paid.
  if (!cabecalho && !(!balcaoPelaRede(S).isEmpty() && OrdemCapturadaPaga(S, numero))) {
    recibo::ExecutaNaEstacao(S, QStringLiteral("update ") + recibo::TabelaBalcao(S) + QStringLiteral(" set Numero=''"));
    return false;
  }
  // A sale header stored under the mark is the workstation's last sale, also
  // when the program stopped after the receipt, before the clearing wrote it;
  // an order is none.
  LimparDadosVendaPaga(S, venda, UltimaVenda.isEmpty() && cabecalho ? numero : UltimaVenda);
  return true;
}

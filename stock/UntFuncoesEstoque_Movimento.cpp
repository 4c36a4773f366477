// Document headers and item rows: writing them with their stock effect, removing
// an item and giving back what it moved, the cancelled items' document, the
// reversal of a cancelled document and the removal of a customer return.
#include <QMap>
#include <QMutex>
#include <memory>
#include <functional>
#include <optional>
#include <tuple>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovConverter_Interno.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

// The cancelled-items document of each company this run, drawn on that
// company's own numbering (its rows are written under it). A number is drawn
// inside the posting of the item it numbers, so it is the run's only once that
// posting committed: until then it serves the same posting's items alone
// (Pendente lives as long as that posting's run, on Conexao), and a posting undone or run
// again after a conflict gave the counter back, so it draws anew rather than
// keep a number the counter hands to another workstation.
struct NumeroCancelados {
  QString Numero;
  bool Confirmado = false;
  std::weak_ptr<int> Pendente;
  TZConnection* Conexao = nullptr;
};
QMap<QString, NumeroCancelados>& numeroCancelados() {
  static QMap<QString, NumeroCancelados> s;
  return s;
}
QMutex& travaNumeroCancelados() {
  static QMutex m;
  return m;
}

// A date (dd/mm/yyyy) or date-time text bound as the server reads it: null when
// blank.
QVariant dataLigada(const QString& Texto) {
  const QString t = DataSqlSemAspas(Texto);
  return t == QLatin1String("null") ? QVariant() : QVariant(t);
}
QVariant dataHoraLigada(const QString& Texto) {
  const QString t = DataHoraSqlSemAspas(Texto);
  return t == QLatin1String("null") ? QVariant() : QVariant(t);
}

// A computed commission as it is stored: two decimals, rounded.
double duasCasasComissao(double v) { return ArredondaCasas(v, 2); }

}  // namespace

namespace kv::teste {
void esqueceNumeroCancelados() { numeroCancelados().clear(); }
}  // namespace kv::teste

void IncluiMovimento(const DadosMovimento& D, QString& NumeroGerado) {
  NumeroGerado.clear();
  const QString tabela = NomeSqlSeguro(D.Tabela);
  QString numero = D.Numero;
  bool gravou = false;
  TZConnection* c = D.Conexao ? D.Conexao : rede();
  ExecutaLancamento(
      [&] {
        // A header is never written under an empty number: one that cannot be
        // drawn undoes the posting with the reason, told by the caller once it
        // is undone.
        if (D.Numero.isEmpty()) {
          QString erro;
          numero = ProximoNumero(D.Sorteio.value(), D.Empresa, D.TipoContador, D.Tabela, &erro);
          if (numero.isEmpty())
            throw EDatabaseError(QStringLiteral("não foi possível gerar o número do documento (") + D.TipoContador +
                                 QStringLiteral("): ") + erro);
        }
        const double total = double(D.Total);
        // Only the movement headers hold the pair's company.
        const bool par = !D.EmpresaPar.isEmpty();
        ParametrosSql valores{
            {QStringLiteral("numero"), numero},
            {QStringLiteral("data"), dataLigada(AgoraServidor().DataTexto)},
            {QStringLiteral("empresa"), D.Empresa},
            {QStringLiteral("maquina"), D.Maquina},
            {QStringLiteral("placa"), D.Placa},
            {QStringLiteral("cliente"), D.Cliente},
            {QStringLiteral("operador"), D.Operador},
            {QStringLiteral("tipo"), D.Tipo},
            {QStringLiteral("vendedor"), D.Vendedor},
            {QStringLiteral("desconto"), double(D.DescontoTotal)},
            {QStringLiteral("acrescimo"), double(D.AcrescimoTotal)},
            {QStringLiteral("total"), total},
            {QStringLiteral("comissao"), D.Comissao},
            {QStringLiteral("vlcomissao"), TruncaDuasCasas(total * D.Comissao / 100)},
            {QStringLiteral("frete"), double(D.Frete)},
            {QStringLiteral("serie"), D.Serie},
            {QStringLiteral("modelo"), D.Modelo},
            {QStringLiteral("observacao"), D.Observacao},
            {QStringLiteral("natureza"), D.Natureza},
            {QStringLiteral("abertura"), dataHoraLigada(D.Abertura)},
            {QStringLiteral("destinatario"), D.Destinatario},
            {QStringLiteral("defeito"), D.DefeitoReclamado.left(50)},
            {QStringLiteral("nf"), D.Nf}};
        if (par) valores.append({QStringLiteral("empresapar"), D.EmpresaPar});
        ExecutaSqlLancamento(
            QStringLiteral("insert into ") + tabela +
                QStringLiteral(
                    " (Numero,Data,Empresa,maquina,placa,Cliente,Operador,Tipo,vendedor,descontototal,"
                    "acrescimototal,Total,comissao,vlcomissao,frete,serie,modelo,observacao,natureza,abertura,"
                    "destinatario,defeitoreclamado,nf") +
                (par ? QStringLiteral(",empresapar") : QString()) +
                QStringLiteral(") VALUES (:numero,:data,:empresa,:maquina,:placa,:cliente,:operador,:tipo,:vendedor,"
                               ":desconto,:acrescimo,:total,:comissao,:vlcomissao,:frete,:serie,:modelo,:observacao,"
                               ":natureza,:abertura,:destinatario,:defeito,:nf") +
                (par ? QStringLiteral(",:empresapar)") : QStringLiteral(")")),
            valores, c);
        gravou = true;
        GravaLog(D.Log, QStringLiteral("Gerou Movimento"),
                 QStringLiteral("Gerou ") + D.Tabela + QStringLiteral(" [") + numero + u']');
      },
      c);
  if (gravou && !numero.isEmpty()) NumeroGerado = numero;
}

QString ObservacaoTransferenciaDaVenda(const QString& Movimento, const QString& Numero, const QString& Empresa) {
  return QStringLiteral("Lançamento automático ") + Movimento +
         QStringLiteral(" de produto transferência entre empresas, referente a venda número:") + Numero +
         QStringLiteral(" Empresa:") + Empresa;
}

QString EmpresaDoDocumentoNaObservacao(const QString& Observacao, const QString& Numero) {
  const QString numero = Numero.trimmed();
  if (numero.isEmpty()) return QString();
  // The till's: the company runs to the end of its line.
  const QString venda = QStringLiteral("referente a venda número:") + numero + QStringLiteral(" Empresa:");
  if (const qsizetype i = Observacao.indexOf(venda); i >= 0) {
    const qsizetype ini = i + venda.size();
    qsizetype fim = ini;
    while (fim < Observacao.size() && Observacao[fim] != u'\r' && Observacao[fim] != u'\n') ++fim;
    return Observacao.mid(ini, fim - ini).trimmed();
  }
  // A transfer's: "[COMPANY number]" after its words, the number last.
  const QString fecho = u' ' + numero + u']';
  for (const QString& transferido : {QStringLiteral("Transferido de ["), QStringLiteral("Transferido Para [")})
    for (qsizetype i = Observacao.indexOf(transferido); i >= 0; i = Observacao.indexOf(transferido, i + 1)) {
      const qsizetype ini = i + transferido.size();
      const qsizetype fim = Observacao.indexOf(u']', ini);
      if (fim < 0) break;
      if (Observacao.mid(ini, fim - ini + 1).endsWith(fecho))
        return Observacao.mid(ini, fim + 1 - fecho.size() - ini).trimmed();
    }
  return QString();
}

namespace {

// A read of a table the posting does not change, kept for the document's items.
QString lidoNoDocumento(LeiturasDoDocumento* Leituras, const QString& Chave, const std::function<QString()>& Le) {
  if (!Leituras) return Le();
  if (const auto i = Leituras->Valores.constFind(Chave); i != Leituras->Valores.constEnd()) return *i;
  const QString v = Le();
  Leituras->Valores.insert(Chave, v);
  return v;
}

bool temPrimasNoDocumento(LeiturasDoDocumento* Leituras) {
  return lidoNoDocumento(Leituras, QStringLiteral("kitprima"), [] {
           return temLinhas(QStringLiteral("kitprima")) ? QStringLiteral("S") : QString();
         }) == u"S";
}

// The columns an item row is written with, in the order of its values.
const QStringList& colunasItemMovimento() {
  static const QStringList s = QStringLiteral(
      "Numero,Empresa,Maquina,Data,Codigo,Tipo,Descricao,CodigoFornecedor,Detalhada,ClassificacaoFiscal,PrecoVenda,"
      "Total,Icms,ReducaoBase,reducaoicmssubstituicao,Qtde,Desconto,Acrescimo,VlDesconto,VlAcrescimo,SitTrib,modbcst,"
      "Unidade,Vendedor,totalizador,indicador_cancelado,qtd_cancelado,valor_cancelado,canc_acres_item,iss,"
      "indic_arrend_truc,indic_producao,Comissao,VlComissao,converte,ipi,vlipi,inicioservico,empresabaixa,natureza,"
      "IcmsSubstituicao,qtderelacionada,mva")
                                   .split(u',');
  return s;
}

// The statement that writes Linhas item rows, its values bound.
QString insercaoItensMovimento(const QString& Tabela, const QList<QVariantList>& Linhas, ParametrosSql& Parametros) {
  return QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + colunasItemMovimento().join(u',') +
         QStringLiteral(") values ") + ParametrosLinhas(Linhas, Parametros);
}

// An item past its checks, as its row is written: the values (in the columns'
// order), the table, and what its stock effect needs.
struct ItemMovimentoPronto {
  DadosItemMovimento v;
  QString tabela, empresaEstoque;
  QVariantList valores;
};

// A rate a tax code's description gives between its marks ("(18)", "[33,33]").
double numeroDoCadastro(const QString& Texto) { return TextoParaDecimal(Texto); }

// The balance an exit item takes. Outside a posting, the sale's check, which
// may offer to recount the product. Inside one (rows held, no question asked):
// the product's balance read under lock, a shortage undoing the posting with
// the product and its balance named (EDatabaseError); a product missing or
// inactive is refused by the sale's check, which only tells it.
bool saldoDaSaidaAceito(const QString& Empresa, const QString& Codigo, double Unidades) {
  if (!EmLancamento(rede()) || EstoqueNegativo) return TestaSaldoVenda(QString(), Empresa, Codigo, Unidades);
  if (CodigosTaxaServico().split(u',').contains(Codigo)) return true;
  const Registro p = registro(QStringLiteral("select recno,ativo from estoque where") + chaveProduto(Codigo, Empresa));
  if (p.vazio() || p[QStringLiteral("ativo")] == QLatin1String("N"))
    return TestaSaldoVenda(QString(), Empresa, Codigo, Unidades);
  ConfereSaldosTravados({{p[QStringLiteral("recno")].toLongLong(), Unidades}}, SaldosConferidos::Estocaveis, rede());
  return true;
}

// The checks and reads of one item before it is written (the refusals told as
// they are met); nothing when refused.
std::optional<ItemMovimentoPronto> preparaItemMovimento(const DadosItemMovimento& D, LeiturasDoDocumento* Leituras) {
  ItemMovimentoPronto r;
  r.tabela = NomeSqlSeguro(D.Tabela);
  r.empresaEstoque = D.EmpresaBaixa.trimmed().isEmpty() ? D.Empresa : D.EmpresaBaixa;
  const QString& empresaEstoque = r.empresaEstoque;
  // The units the line stocks (its quantity times its related unit's): the
  // stock it takes and the raw materials its sheet (the item's company's, as
  // the consumption reads it) will consume.
  const double porUnidade = D.QtdeRelacionada.value_or(0);
  const double unidades = porUnidade > 0 ? D.Qtde * porUnidade : D.Qtde;
  if (!EstoqueNegativo && temPrimasNoDocumento(Leituras) &&
      !TestaSaldoMateriaPrima(D.Empresa, D.Codigo, unidades, D.ConsomeMateriasPrimas))
    return std::nullopt;
  if (TiposSaidaEstoque.contains(D.Tipo) && !D.Tipo.isEmpty() &&
      !saldoDaSaidaAceito(empresaEstoque, D.Codigo, unidades))
    return std::nullopt;
  if (!TestaQtdeInteira(D.Empresa, D.Codigo, D.Qtde)) return std::nullopt;

  DadosItemMovimento& v = r.v;
  v = D;
  const QString data = D.Data.isEmpty() ? AgoraServidor().DataTexto : D.Data;
  v.Converte = D.Converte.left(1);
  if (v.Natureza.isEmpty()) {
    v.Natureza = valor(QStringLiteral("select natureza from estoque where") + chaveProduto(D.Codigo, D.Empresa));
    if (v.Natureza.isEmpty()) v.Natureza = CaixaCfopNfcecab;
  }
  if (v.Descricao.isEmpty()) {
    const Registro p = registro(QStringLiteral("select descricao,detalhada,unidade,codigofornecedor,tipoproduto "
                                               "from estoque where") +
                                chaveProduto(D.Codigo, D.Empresa));
    v.Descricao = p[QStringLiteral("descricao")];
    v.Detalhada = p[QStringLiteral("detalhada")];
    v.Unidade = p[QStringLiteral("unidade")];
    v.CodigoFornecedor = p[QStringLiteral("codigofornecedor")];
    v.Converte = p[QStringLiteral("tipoproduto")].left(1);
  }
  v.Descricao = LimpaCaracteresEspeciais(v.Descricao);
  // The time-of-day prices: a shop without any reads none per item.
  const bool temPrecoHora = !Leituras || lidoNoDocumento(Leituras, QStringLiteral("precohora"), [] {
                                            return temLinhas(QStringLiteral("precohora")) ? QStringLiteral("S")
                                                                                          : QString();
                                          }) == u"S";
  // The time-of-day price is what the product's own unit sells for at this
  // hour: a line that brings goods in (a purchase, an entry) or moves them
  // between the shop's companies (an internal exit, the other side of an
  // internal entry) keeps the price it was bought or moved at, and a line in a
  // related unit (a box of 12) costs the units it holds; the total at the cent
  // once, as every line's. The line's unit price keeps the money's places: a
  // gram of a product sold at 4,99 a kilo is 0,0050, not 0,00 at the cent, and
  // its 500 g come to 2,50 from the units they hold.
  // A price already charged stands as well.
  const bool semPrecoHora = D.PrecoCobrado || (D.Tipo.size() == 1 && (TiposEntradaEstoque.contains(D.Tipo) ||
                                                                     D.Tipo == QLatin1String("5")));
  if (const double hora = temPrecoHora && !semPrecoHora ? PrecoHoraItem(D.Codigo, D.Empresa) : 0; hora > 0) {
    const double relacionada = D.QtdeRelacionada.value_or(0);
    const double unidades = relacionada > 0 ? relacionada : 1;
    v.PrecoVenda = Currency(hora * unidades);
    v.Total = DinheiroVezes(Currency(hora), D.Qtde * unidades);
    v.Totalizador = FloatToStr(double(v.Total));
  }
  if ((v.SitTrib.isEmpty() && v.PrecoVenda > Currency()) || (!v.Vendedor.isEmpty() && !v.Comissao)) {
    const Registro p = registro(QStringLiteral("select natureza,tipoproduto,icms,tributaria,reducaobase,"
                                               "ClassificacaoFiscal,comissaoproduto,comissaovalorproduto from estoque "
                                               "where") +
                                chaveProduto(D.Codigo, D.Empresa));
    v.Converte = p[QStringLiteral("tipoproduto")].left(1);
    if (v.SitTrib.isEmpty()) {
      v.ClassificacaoFiscal = p[QStringLiteral("classificacaofiscal")];
      v.SitTrib = p[QStringLiteral("tributaria")];
      if (!p[QStringLiteral("natureza")].isEmpty()) v.Natureza = p[QStringLiteral("natureza")];
      v.ReducaoBase = p.num(QStringLiteral("reducaobase"));
      v.Icms = p.num(QStringLiteral("icms"));
      const QString descricao = DescricaoTributo(D.Empresa, p[QStringLiteral("tributaria")]);
      if (descricao.mid(1, 1) != QLatin1String("-")) {
        v.Icms = numeroDoCadastro(entre(descricao, u'(', u')'));
        v.ReducaoBase = numeroDoCadastro(entre(descricao, u'[', u']'));
      }
    }
    if (!v.Vendedor.isEmpty() && !v.Comissao) {
      const double total = double(v.Total);
      double percentual = p.num(QStringLiteral("comissaoproduto"));
      const double porUnidade = p.num(QStringLiteral("comissaovalorproduto"));
      if (porUnidade > 0) {
        // The amount is per unit of the product: a box of 12 earns twelve.
        const double valorComissao = unidades * porUnidade;
        v.VlComissao = duasCasasComissao(valorComissao);
        v.Comissao = duasCasasComissao(total != 0 ? valorComissao / total * 100 : 0);
      } else {
        if (percentual <= 0)
          percentual = registro(QStringLiteral("select percentual from vendedor where empresa=") + q(D.Empresa) +
                                QStringLiteral(" and nome=") + q(D.Vendedor) + QStringLiteral(" and not ") +
                                TGenericoDb::CondicaoVendedorExemplo(QString()))
                           .num(QStringLiteral("percentual"));
        if (percentual > 0) {
          v.Comissao = duasCasasComissao(percentual);
          v.VlComissao = duasCasasComissao(total * percentual / 100);
        }
      }
    }
  }
  if (MaiusculoSemAspas(v.EmpresaBaixa) == MaiusculoSemAspas(v.Empresa)) v.EmpresaBaixa.clear();
  QVariant modbcst;
  if (!v.SitTrib.isEmpty()) {
    // The store's own row, else the first row of the code, of any store, that
    // has one, as the movement screen's item takes it: a blank row written
    // first (the store's own) gives no modality where another store's row
    // states it; a Simples code typed without its origin ("201") is "0201".
    const QString chave = QStringLiteral("modbcst|") + D.Empresa + u'|' + v.SitTrib;
    const QString m = lidoNoDocumento(Leituras, chave, [&] { return ModBcStItem(D.Empresa, v.SitTrib); });
    if (!m.trimmed().isEmpty()) modbcst = m;
  }
  const auto dinheiro = [](Currency c) { return QVariant(double(c)); };
  r.valores = {v.Numero,
               v.Empresa,
               v.Maquina,
               dataLigada(data),
               v.Codigo,
               v.Tipo,
               v.Descricao,
               v.CodigoFornecedor,
               v.Detalhada,
               v.ClassificacaoFiscal,
               dinheiro(v.PrecoVenda),
               dinheiro(v.Total),
               v.Icms,
               v.ReducaoBase,
               v.ReducaoIcmsSubstituicao > 0 ? QVariant(v.ReducaoIcmsSubstituicao) : QVariant(),
               v.Qtde,
               v.Desconto,
               v.Acrescimo,
               dinheiro(v.VlDesconto),
               dinheiro(v.VlAcrescimo),
               v.SitTrib,
               modbcst,
               v.Unidade,
               v.Vendedor,
               v.Totalizador,
               v.IndicadorCancelado,
               v.QtdCancelado,
               dinheiro(v.ValorCancelado),
               dinheiro(v.CancAcresItem),
               v.Iss,
               v.IndicArrendTruc,
               v.IndicProducao,
               v.Comissao.value_or(0),
               dinheiro(v.VlComissao),
               v.Converte,
               v.Ipi,
               dinheiro(v.VlIpi),
               dataHoraLigada(v.InicioServico),
               v.EmpresaBaixa,
               v.Natureza,
               v.IcmsSubstituicao,
               v.QtdeRelacionada ? QVariant(*v.QtdeRelacionada) : QVariant(),
               v.Mva};
  return r;
}

// The quantity an item moves: its quantity times the units of its related unit.
double qtdeMovidaItem(const ItemMovimentoPronto& I) {
  const double qtde = I.v.Qtde, porUnidade = I.v.QtdeRelacionada.value_or(0);
  return porUnidade > 0 ? qtde * porUnidade : qtde;
}

// Items the document writes together: the same table, no raw-material or sale
// balance to check between one item and the next.
bool itensGravaveisJuntos(const QList<DadosItemMovimento>& Itens, LeiturasDoDocumento* Leituras) {
  if (Itens.size() < 2) return false;
  const QString tabela = Itens.first().Tabela.trimmed().toLower();
  for (const DadosItemMovimento& d : Itens)
    if (d.Tabela.trimmed().toLower() != tabela || (TiposSaidaEstoque.contains(d.Tipo) && !d.Tipo.isEmpty()))
      return false;
  return EstoqueNegativo || !temPrimasNoDocumento(Leituras);
}

bool mesmoTextoSql(const QString& a, const QString& b) { return IgualComoBanco(a, b); }

}  // namespace

void IncluiItemMovimento(const DadosItemMovimento& D, QString& Recno, LeiturasDoDocumento* Leituras) {
  Recno.clear();
  const std::optional<ItemMovimentoPronto> pronto = preparaItemMovimento(D, Leituras);
  if (!pronto) return;
  const DadosItemMovimento& v = pronto->v;
  ParametrosSql parametros;
  const QString sql = insercaoItensMovimento(pronto->tabela, {pronto->valores}, parametros);
  QString novo;
  ExecutaLancamento([&] {
    novo.clear();
    ExecutaSqlLancamento(sql, parametros, rede());
    novo = UltimoRecnoMySql(rede());
    if (novo.isEmpty() || novo == QLatin1String("0")) {
      novo.clear();
      return;
    }
    CalculaPisCofinsMovimento(novo, v.Tipo, true);
    if (v.MovimentaEstoque.toUpper() == QLatin1String("S"))
      MovimentaSaldoEstoque(QString(), pronto->empresaEstoque, QStringLiteral("codigo"), v.Codigo,
                            qtdeMovidaItem(*pronto), v.Tipo, QString());
  }, rede());
  Recno = novo;
}

int IncluiItensMovimento(const QList<DadosItemMovimento>& Itens, QStringList& Recnos, LeiturasDoDocumento* Leituras) {
  Recnos.clear();
  LeiturasDoDocumento proprias;
  if (!Leituras) Leituras = &proprias;
  // Products that are services change the header's service taxes item by item,
  // and a balance checked between items needs the items before it written: such
  // a document is written one item at a time.
  int recusado = -1;
  const auto umAUm = [&] {
    ExecutaLancamento([&] {
      Recnos.clear();
      recusado = -1;
      // The documents given a service: their header's service taxes are those
      // of all their items, summed again once the last is in (an item written
      // after the service's would be left out of them).
      QList<std::tuple<QString, QString, QString>> comServico;
      const auto somaServicos = [&] {
        for (const auto& [tipo, empresa, numero] : std::as_const(comServico))
          ImpostosServicoDoMovimento(tipo, empresa, numero);
      };
      for (const DadosItemMovimento& d : Itens) {
        QString recno;
        IncluiItemMovimento(d, recno, Leituras);
        if (recno.isEmpty()) {
          recusado = int(Recnos.size());
          somaServicos();
          return;
        }
        Recnos << recno;
        const std::tuple<QString, QString, QString> doc{d.Tipo, d.Empresa, d.Numero};
        if (!comServico.contains(doc) && ProdutoDeServico(d.Codigo, d.Empresa)) comServico << doc;
      }
      somaServicos();
    }, rede());
    return recusado;
  };
  if (Itens.isEmpty()) return -1;
  if (!itensGravaveisJuntos(Itens, Leituras)) return umAUm();
  LeituraFiscal leitura;
  {
    QStringList codigos;
    for (const DadosItemMovimento& d : Itens) codigos << d.Codigo;
    leitura.LeProdutos(codigos);
    for (const DadosItemMovimento& d : Itens)
      if (produtoLido(QStringLiteral("tipoproduto"), d.Codigo, d.Empresa, &leitura)[QStringLiteral("tipoproduto")]
              .toUpper() == QStringLiteral("SERVIÇO"))
        return umAUm();
  }
  QList<ItemMovimentoPronto> prontos;
  for (const DadosItemMovimento& d : Itens) {
    std::optional<ItemMovimentoPronto> p = preparaItemMovimento(d, Leituras);
    if (!p) {
      recusado = int(prontos.size());
      break;
    }
    prontos << std::move(*p);
  }
  const QString tabela = NomeSqlSeguro(Itens.first().Tabela);
  if (prontos.isEmpty()) return recusado;
  ExecutaLancamento([&] {
    Recnos.clear();
    QStringList novos;
    // A hundred rows to a statement; each statement's rows read back in the
    // order they were written (their ids grow in it), checked by their codes.
    for (qsizetype inicio = 0; inicio < prontos.size(); inicio += 100) {
      const QList<ItemMovimentoPronto> lote = prontos.mid(inicio, 100);
      QList<QVariantList> valores;
      QStringList numeros;
      for (const ItemMovimentoPronto& i : lote) {
        valores << i.valores;
        numeros << q(i.v.Numero);
      }
      ParametrosSql parametros;
      ExecutaSqlLancamento(insercaoItensMovimento(tabela, valores, parametros), parametros, rede());
      numeros.removeDuplicates();
      const QList<Registro> lidos =
          registros(QStringLiteral("select recno,codigo from ") + tabela +
                    QStringLiteral(" where recno>=last_insert_id() and numero in (") + numeros.join(u',') +
                    QStringLiteral(") order by recno limit ") + QString::number(lote.size()));
      bool confere = lidos.size() == lote.size();
      for (qsizetype l = 0; confere && l < lidos.size(); ++l)
        confere = mesmoTextoSql(lidos[l][QStringLiteral("codigo")], lote[l].v.Codigo);
      if (!confere) throw EDatabaseError(QStringLiteral("os itens gravados do movimento não puderam ser lidos de volta"));
      for (const Registro& r : lidos) novos << r[QStringLiteral("recno")];
    }
    Recnos = novos;
    // Their PIS and COFINS, for each type of item together.
    QMap<QString, QStringList> porTipo;
    for (qsizetype k = 0; k < prontos.size(); ++k) porTipo[prontos[k].v.Tipo] << novos[k];
    for (auto t = porTipo.cbegin(); t != porTipo.cend(); ++t) CalculaPisCofinsMovimentos(t.value(), t.key(), &leitura);
    // Their stock, for each type in one statement (a service does not move).
    QMap<QString, QList<QPair<qint64, double>>> saldos;
    for (const ItemMovimentoPronto& i : prontos) {
      if (i.v.MovimentaEstoque.toUpper() != QLatin1String("S")) continue;
      QList<QPair<qint64, double>>& doTipo = saldos[i.v.Tipo];
      if (DirecaoMovimento(i.v.Tipo, QString()).isEmpty()) continue;
      const Registro p = produtoLido(QStringLiteral("recno,tipoproduto"), i.v.Codigo, i.empresaEstoque, &leitura);
      if (p.vazio() || p[QStringLiteral("tipoproduto")] == QStringLiteral("Serviço")) continue;
      doTipo << qMakePair(p[QStringLiteral("recno")].toLongLong(), qtdeMovidaItem(i));
    }
    for (auto s = saldos.cbegin(); s != saldos.cend(); ++s) {
      if (!s.value().isEmpty()) MovimentaSaldosEstoque(s.value(), s.key());
      else if (s.key() == QLatin1String("H")) RecalculaReservado();
    }
  }, rede());
  return recusado;
}

void GravaItemCancelado(const SessaoCaixa& Sessao, const QString& Tabela, const QString& Recno, TZConnection* Conexao) {
  TZConnection* conexao = Conexao ? Conexao : Sessao.Rede;
  ExecutaLancamento([&] {
    const Registro i = registro(
        QStringLiteral("select tipo,empresa,codigo,descricao,codigofornecedor,unidade,detalhada,qtde,empresabaixa,"
                       "precovenda,sittrib,natureza,indic_arrend_truc,indic_producao,icms,desconto,acrescimo,"
                       "vldesconto,vlacrescimo,comissao,vlcomissao,vendedor,total from ") +
        NomeSqlSeguro(Tabela) + QStringLiteral(" where recno=") + q(Recno),
        conexao);
    if (i.vazio()) return;
    const QString empresa = i[QStringLiteral("empresa")].isEmpty() ? Sessao.Empresa : i[QStringLiteral("empresa")];
    const QString chave = empresa.toUpper();
    QString numero;
    {
      QMutexLocker trava(&travaNumeroCancelados());
      const NumeroCancelados& n = numeroCancelados()[chave];
      if (n.Confirmado || (!n.Pendente.expired() && n.Conexao == conexao)) numero = n.Numero;
    }
    if (numero.isEmpty()) {
      // Numbered as the session, on the posting's connection.
      SorteioNumero sorteio = SorteioDaSessao(Sessao);
      sorteio.Conexao = conexao;
      QString erro;
      numero = ProximoNumero(sorteio, empresa, QStringLiteral("CV"), QStringLiteral("Venda"), &erro);
      // The cancelled item is never written under an empty number: the
      // posting is undone with the reason, told by its caller.
      if (numero.isEmpty())
        throw EDatabaseError(QStringLiteral("não foi possível gerar o número da venda cancelada: ") + erro);
      // Held by what waits for this run's commit: dropped with the run undone.
      auto pendente = std::make_shared<int>(0);
      {
        QMutexLocker trava(&travaNumeroCancelados());
        numeroCancelados()[chave] = {numero, false, pendente, conexao};
      }
      AposLancamento([chave, numero, pendente] {
        QMutexLocker trava(&travaNumeroCancelados());
        NumeroCancelados& n = numeroCancelados()[chave];
        if (n.Numero == numero) n.Confirmado = true;
      });
    }
    const auto t = [&](const char* c) { return q(i[QString::fromLatin1(c)]); };
    const auto m = [&](const char* c) { return n(i.num(QString::fromLatin1(c))); };
    ExecutaSql(QStringLiteral("insert into vendadet (empresa,tipo,data,Numero,Codigo,Descricao,CodigoFornecedor,"
                              "unidade,detalhada,qtde,empresabaixa,precovenda,sittrib,natureza,icms,desconto,"
                              "vldesconto,acrescimo,vlacrescimo,comissao,vlcomissao,indic_arrend_truc,indic_producao,"
                              "vendedor,total)  VALUES (") +
                   t("empresa") + u',' +
                   q(i[QStringLiteral("tipo")] == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("C")) +
                   u',' + DataSql(AgoraServidor(conexao).DataTexto) + u',' + q(numero) + u',' + t("codigo") +
                   u',' + t("descricao") + u',' + t("codigofornecedor") + u',' + t("unidade") + u',' + t("detalhada") +
                   u',' + m("qtde") + u',' + t("empresabaixa") + u',' + m("precovenda") + u',' + t("sittrib") + u',' +
                   t("natureza") + u',' + m("icms") + u',' + m("desconto") + u',' + m("vldesconto") + u',' +
                   m("acrescimo") + u',' + m("vlacrescimo") + u',' + m("comissao") + u',' + m("vlcomissao") + u',' +
                   t("indic_arrend_truc") + u',' + t("indic_producao") + u',' + t("vendedor") + u',' + m("total") +
                   u')',
               conexao, true);
  }, conexao);
}

qint64 LinhaDaGrade(const QString& IdVendadet, const QString& Codigo, const QList<LinhaDocumento>& Linhas) {
  bool ok = false;
  const qint64 id = IdVendadet.trimmed().toLongLong(&ok);
  if (ok)
    for (const LinhaDocumento& l : Linhas)
      if (l.Recno == id) return l.Recno;
  qint64 primeira = 0;
  for (const LinhaDocumento& l : Linhas)
    if (mesmoTextoSql(l.Codigo, Codigo) && (primeira == 0 || l.Recno < primeira)) primeira = l.Recno;
  return primeira;
}

QString IdNaTabela(const QString& Tabela, const QString& IdVendadet, const QString& TabelaItens) {
  return mesmoTextoSql(Tabela, TabelaItens) ? IdVendadet : QString();
}

QList<qint64> GradeDaLinha(TZConnection* Conexao, const QString& TabelaItens, const QString& Numero,
                           const QString& Empresa, const QString& Codigo, const QString& RecnoLinha) {
  const ParametrosSql chave{{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}, {QStringLiteral("c"), Codigo}};
  QList<LinhaDocumento> linhas;
  for (const estmovdb::LinhaLida& l :
       estmovdb::LeLinhas(Conexao,
                          QStringLiteral("select recno,codigo from ") + NomeSqlSeguro(TabelaItens) +
                              QStringLiteral(" where numero=:n and empresa=:e and codigo=:c"),
                          chave))
    linhas.append({l.Valor("recno").toLongLong(), l.Texto("codigo")});
  const qint64 linha = RecnoLinha.trimmed().toLongLong();
  // The line being removed may already be gone from the table: it still counts.
  bool presente = false;
  for (const LinhaDocumento& l : linhas) presente = presente || l.Recno == linha;
  if (!presente && linha > 0) linhas.append({linha, Codigo});
  QList<qint64> r;
  for (const estmovdb::LinhaLida& g :
       estmovdb::LeLinhas(Conexao,
                          QStringLiteral("select recno,tabela,id_vendadet,codigo from grademovimento where numero=:n "
                                         "and empresa=:e and codigo=:c order by recno"),
                          chave))
    if (LinhaDaGrade(IdNaTabela(g.Texto("tabela"), g.Texto("id_vendadet"), TabelaItens), g.Texto("codigo"), linhas) ==
        linha)
      r << g.Valor("recno").toLongLong();
  return r;
}

void ExcluiGradeDaLinha(TZConnection* Conexao, const QString& TabelaItens, const QString& Numero,
                        const QString& Empresa, const QString& Codigo, const QString& RecnoLinha) {
  const QList<qint64> grades = GradeDaLinha(Conexao, TabelaItens, Numero, Empresa, Codigo, RecnoLinha);
  if (grades.isEmpty()) return;
  ParametrosSql p;
  QStringList marcas;
  for (int k = 0; k < grades.size(); ++k) {
    marcas << QStringLiteral(":g%1").arg(k);
    p.append({QStringLiteral("g%1").arg(k), grades[k]});
  }
  ExecutaSqlLancamento(QStringLiteral("delete from grademovimento where recno in (") + marcas.join(u',') + u')', p,
                       Conexao);
}

bool MovimentoComNotaEmitida(TZConnection* Conexao, const QString& Cabecalho, const QVariant& Recno,
                             const QString& Empresa) {
  estmovdb::LinhaLida d;
  d.Achou = true;
  d.Valores = {{QStringLiteral("recno"), Recno}, {QStringLiteral("empresa"), Empresa}};
  return exclmov::notaDoLigadoEmitida(Conexao, d, Cabecalho);
}

bool MovimentoComPagamentos(TZConnection* Conexao, const QString& Cabecalho, const QVariant& Recno,
                            const QString& Numero, const QString& Empresa, bool Nuvem) {
  const estmovdb::LinhaLida d = estmovdb::LeLinha(
      Conexao,
      QStringLiteral("select coalesce(nf,'') nf,coalesce(tipo,'') tipo,coalesce(placa,'') placa,coalesce(cliente,'') "
                     "cliente,coalesce(frete,0) frete,coalesce(total,0) total from ") +
          NomeSqlSeguro(Cabecalho) + QStringLiteral(" where recno=:r for update"),
      {{QStringLiteral("r"), Recno}});
  if (!d.Achou) return false;
  ContextoFinanceiro c;
  c.Numero = Numero;
  c.Empresa = Empresa;
  c.Nf = d.Texto("nf").trimmed();
  c.Tipo = d.Texto("tipo").trimmed();
  c.Placa = d.Texto("placa");
  c.Cliente = d.Texto("cliente");
  c.Frete = d.Numero("frete");
  c.Total = Currency(d.Numero("total"));
  // A document sent to the history has its entries in the history of accounts.
  c.Historico = Cabecalho.compare(QLatin1String("movihst"), Qt::CaseInsensitive) == 0 ||
                Cabecalho.compare(QLatin1String("oshst"), Qt::CaseInsensitive) == 0;
  c.Nuvem = Nuvem;
  if (TemFinanceiroTravado(c, Conexao)) return true;
  // Or paid at the till: its till rows are the company's cash, which the
  // document's deletion takes back under its company.
  return estmovdb::LeLinha(Conexao,
                           QStringLiteral("select recno from caixa where empresa=:e and ") +
                               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                               QStringLiteral(" limit 1 lock in share mode"),
                           {{QStringLiteral("e"), Empresa}, {QStringLiteral("d"), Numero}})
      .Achou;
}

namespace {
// The serials the entry Numero of Empresa brought in that are still on hand,
// read locked: their entry record, product and bar code. On hand under its
// number, or under the number of a sale whose item was deleted (which gives
// the serial back under the sale's number) when no later entry brought it in
// again; never one on hand under another entry's number.
// Codigo and CodigoBarra, when given, name the one serial looked at.
QList<estmovdb::LinhaLida> seriaisDaEntradaEmEstoque(TZConnection* Conexao, const QString& Empresa,
                                                    const QString& Numero, const QString& Codigo = {},
                                                    const QString& CodigoBarra = {}) {
  ParametrosSql p{{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}};
  QString umSerial;
  if (!CodigoBarra.isEmpty()) {
    umSerial = QStringLiteral(" and c.codigo=:c and c.codigobarra=:s");
    p.append({QStringLiteral("c"), Codigo});
    p.append({QStringLiteral("s"), CodigoBarra});
  }
  return estmovdb::LeLinhas(
      Conexao,
      QStringLiteral("select c.recno,c.codigo,c.codigobarra from seriecp c join serie s on s.empresa=c.empresa and "
                     "s.codigo=c.codigo and s.codigobarra=c.codigobarra where c.empresa=:e and c.numero=:n and "
                     "(s.numero=c.numero or (not exists (select 1 from seriecp d where d.empresa=c.empresa and "
                     "d.codigo=c.codigo and d.codigobarra=c.codigobarra and d.recno>c.recno) and not exists "
                     "(select 1 from seriecp x where x.empresa=s.empresa and x.codigo=s.codigo and "
                     "x.codigobarra=s.codigobarra and x.numero=s.numero)))") +
          umSerial + QStringLiteral(" order by c.recno for update"),
      p);
}

// Takes the serial of an entry's record (seriaisDaEntradaEmEstoque) out of the
// stock of Empresa.
void tiraSerialDoEstoque(TZConnection* Conexao, const QString& Empresa, const estmovdb::LinhaLida& Serial) {
  ExecutaSqlLancamento(QStringLiteral("delete from serie where empresa=:e and codigo=:c and codigobarra=:s"),
                       {{QStringLiteral("e"), Empresa},
                        {QStringLiteral("c"), Serial.Valor("codigo")},
                        {QStringLiteral("s"), Serial.Valor("codigobarra")}},
                       Conexao);
}
}  // namespace

bool SerialEmEstoquePelaEntrada(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                const QString& Codigo, const QString& CodigoBarra) {
  return !CodigoBarra.isEmpty() && !seriaisDaEntradaEmEstoque(Conexao, Empresa, Numero, Codigo, CodigoBarra).isEmpty();
}

void TiraSeriaisDaEntradaExcluida(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  // The entry records first, while the stock rows still say which are on hand.
  for (const estmovdb::LinhaLida& l : seriaisDaEntradaEmEstoque(Conexao, Empresa, Numero)) {
    ExecutaSqlLancamento(QStringLiteral("delete from seriecp where recno=:r"), {{QStringLiteral("r"), l.Valor("recno")}},
                         Conexao);
    tiraSerialDoEstoque(Conexao, Empresa, l);
  }
  ExecutaSqlLancamento(QStringLiteral("delete from serie where empresa=:e and numero=:n"),
                       {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}}, Conexao);
}

void PassaSeriaisDaEntradaAoCancelado(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                      const QString& Cancelado) {
  for (const estmovdb::LinhaLida& l : seriaisDaEntradaEmEstoque(Conexao, Empresa, Numero))
    tiraSerialDoEstoque(Conexao, Empresa, l);
  ExecutaSqlLancamento(QStringLiteral("update seriecp set numero=:cv where numero=:n and empresa=:e"),
                       {{QStringLiteral("n"), Numero}, {QStringLiteral("cv"), Cancelado}, {QStringLiteral("e"), Empresa}},
                       Conexao);
}

void ExcluiItemMovimento(const SessaoCaixa& Sessao, const QString& Tabela, const QString& Recno, const QString& Modo,
                         TZConnection* Conexao) {
  const QString tabela = NomeSqlSeguro(Tabela);
  TZConnection* c = Conexao ? Conexao : Sessao.Rede;
  ExecutaLancamento(
      [&] {
        // The line read under lock: another workstation removing it meanwhile
        // leaves nothing here to give back.
        const Registro i = registro(QStringLiteral("select numero,tipo,codigo,empresa,recno,qtde,CodigoFornecedor,"
                                                   "empresabaixa,qtderelacionada,lote from ") +
                                        tabela + QStringLiteral(" where recno=") + q(Recno) +
                                        QStringLiteral(" for update"),
                                    c);
        const QString tipo = i[QStringLiteral("tipo")];
        const QString empresaItem = i[QStringLiteral("empresa")];
        if (!i.vazio() && tipo != QLatin1String("3") && tipo != QLatin1String("E")) {
          // The stock comes back where it was taken, as much as was taken.
          const EstornoEstoqueItem e =
              EstornoDoItem(tipo, empresaItem, i[QStringLiteral("empresabaixa")], i.num(QStringLiteral("qtde")),
                            i.num(QStringLiteral("qtderelacionada")));
          const QString produto = valor(
              QStringLiteral("select recno from estoque where") + chaveProduto(i[QStringLiteral("codigo")], e.Empresa), c);
          if (!produto.isEmpty()) {
            if (!e.Sinal.isEmpty()) {
              ExecutaSql(QStringLiteral("update estoque set saldo=saldo") + e.Sinal + n(e.Qtde) +
                             QStringLiteral(",atualizadodatahora=now() where recno=") + q(produto),
                         c, true);
              EstornaLoteDoItem(e, i[QStringLiteral("codigo")], i[QStringLiteral("lote")], c);
            }
            if (Modo != QLatin1String("matprima") && Modo != QLatin1String("N")) {
              GravaItemCancelado(Sessao, Tabela, Recno, c);
              // A line removed from its document ("R") gave its serial back
              // when it was removed: that serial may since have been sold
              // again, and must not come back on hand a second time.
              if (tipo != QLatin1String("R"))
                DevolveSerialDaLinha(c, empresaItem.isEmpty() ? Sessao.Empresa : empresaItem,
                                     i[QStringLiteral("codigo")], i[QStringLiteral("codigofornecedor")],
                                     i[QStringLiteral("numero")]);
            }
          }
        }
        // The grid rows of this line only: another line of the same product keeps its own.
        if (!i.vazio())
          ExcluiGradeDaLinha(c, Tabela, i[QStringLiteral("numero")], empresaItem, i[QStringLiteral("codigo")], Recno);
        ExecutaSql(QStringLiteral("delete from ") + tabela + QStringLiteral(" where recno=") + q(Recno), c, false);
      },
      c);
}

bool EstornaSaldoItem(const QString& Tabela, const QString& Numero, const QString& Empresa, int Recno) {
  const QString tabela = Tabela.toLower();
  if (Recno != -1 || (tabela != QLatin1String("vendadet") && tabela != QLatin1String("osdet"))) return true;
  ExecutaLancamento([&] {
    const QList<Registro> itens = registros(
        QStringLiteral("select qtderelacionada,codigo,empresa,numero,recno,unidade,qtde,tipo,lote,codigofornecedor,"
                       "empresabaixa from ") +
        tabela + QStringLiteral(" where empresa=") + q(Empresa) + QStringLiteral(" and numero=") + q(Numero));
    if (itens.isEmpty()) return;
    ExecutaSql(QStringLiteral("delete from grademovimento where numero=") + q(Numero) +
                   QStringLiteral(" and empresa=") + q(Empresa),
               rede(), false);
    for (const Registro& i : itens) {
      const QString empresa = PrimeiroPreenchido(i[QStringLiteral("empresabaixa")], i[QStringLiteral("empresa")]);
      const Registro p = registro(QStringLiteral("select recno,tipoproduto from estoque where") +
                                  chaveProduto(i[QStringLiteral("codigo")], empresa.trimmed()));
      if (p.vazio() || p[QStringLiteral("tipoproduto")].toUpper() == QStringLiteral("SERVIÇO")) continue;
      const double relacao = i.num(QStringLiteral("qtderelacionada"));
      const double qtde = i.num(QStringLiteral("qtde")) * (relacao > 0 ? relacao : 1);
      const QString tipo = i[QStringLiteral("tipo")];
      QString sinal;
      if (!tipo.isEmpty() && QStringLiteral("06158PALU").contains(tipo)) sinal = QStringLiteral("+");
      else if (tipo == QLatin1String("7")) sinal = QStringLiteral("-");
      if (!sinal.isEmpty()) {
        ExecutaSql(QStringLiteral("update estoque set saldo=saldo") + sinal + n(qtde) +
                       QStringLiteral(",atualizadodatahora=now() where recno=") + q(p[QStringLiteral("recno")]),
                   rede(), false);
        EstornaLoteDoItem({empresa.trimmed(), qtde, sinal}, i[QStringLiteral("codigo")], i[QStringLiteral("lote")]);
      }
    }
  }, rede());
  return true;
}

void ExcluiDevolucaoVenda(const QString& NumeroDevolucao, const QString& Empresa, const QString& NumeroVenda) {
  ExecutaLancamento([&] {
    // The return's items: of its company, or those without one for a return without one.
    const QString daEmpresa = Empresa.trimmed().isEmpty() ? QStringLiteral("(empresa='' or empresa is null)")
                                                          : QStringLiteral("empresa=") + q(Empresa);
    const QList<Registro> itens =
        registros(QStringLiteral("select recno,empresa,numero,codigo,qtde,tipo,empresabaixa,qtderelacionada from "
                                 "vendadet where ") +
                  daEmpresa + QStringLiteral(" and numero=") + q(NumeroDevolucao));
    if (itens.isEmpty()) return;
    for (const Registro& i : itens) {
      const QString codigo = i[QStringLiteral("codigo")], empresa = i[QStringLiteral("empresa")];
      ExecutaSql(QStringLiteral("delete from grademovimento where numero=") + q(i[QStringLiteral("numero")]) +
                     QStringLiteral(" and codigo=") + q(codigo) + QStringLiteral(" and empresa=") + q(empresa),
                 rede(), false);
      // What the return brought in, taken back out where it went: its stock
      // company, in base units; nothing for an item removed from it.
      const EstornoEstoqueItem e =
          EstornoDoItem(i[QStringLiteral("tipo")], empresa, i[QStringLiteral("empresabaixa")],
                        i.num(QStringLiteral("qtde")), i.num(QStringLiteral("qtderelacionada")));
      const QString produto = valor(QStringLiteral("select recno from estoque where") + chaveProduto(codigo, e.Empresa));
      if (!produto.isEmpty() && !e.Sinal.isEmpty())
        ExecutaSql(QStringLiteral("update estoque set saldo=saldo") + e.Sinal + n(e.Qtde) +
                       QStringLiteral(",atualizadodatahora=now() where recno=") + q(produto) +
                       QStringLiteral(" and  TipoProduto<>'Serviço'"),
                   rede(), false);
      ExecutaSql(QStringLiteral("delete from vendadet where recno=") + q(i[QStringLiteral("recno")]), rede(), false);
    }
    TiraSeriaisDaEntradaExcluida(rede(), Empresa, NumeroDevolucao);
    ExcluiDadosDaNotaDoMovimento(rede(), QStringLiteral("venda"), Empresa.trimmed(), NumeroDevolucao);
    if (!Empresa.trimmed().isEmpty()) {
      ExecutaSql(QStringLiteral("delete from venda where Empresa=") + q(Empresa) + QStringLiteral(" and Numero=") +
                     q(NumeroDevolucao),
                 rede(), false);
      GravaLog(QStringLiteral("Exclusão Devolução"), QStringLiteral("Exclusão ") + NumeroDevolucao +
                                                         QStringLiteral(" Empresa:") + Empresa +
                                                         QStringLiteral(" Exclusão Referente a Venda ") + NumeroVenda);
    } else {
      // A return without a company: its own header only, never another company's of that number.
      ExecutaSql(QStringLiteral("delete from venda where Numero=") + q(NumeroDevolucao) +
                     QStringLiteral(" and (empresa='' or empresa is null)"),
                 rede(), false);
      GravaLog(QStringLiteral("Exclusão Devolução"), QStringLiteral("Exclusão ") + NumeroDevolucao +
                                                         QStringLiteral(" Exclusão Referente a Venda ") + NumeroVenda);
    }
  }, rede());
}

// Discount release, discount spreading over the items and the minimum profit.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

QString duasCasas(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// Puts the difference between what the items sum to and what they should sum to
// on the largest item that has a discount.
// The units a line's discount value is of: a consigned sale's ("A") and a
// rental's ("L") line holds it for each of its units, every other line for the
// whole line (1).
double unidadesDoDescontoDaLinha(const Registro& Linha) {
  const double qtde = Linha.num(QStringLiteral("qtde"));
  return DescontoDeCadaUnidade(Linha[QStringLiteral("tipo")]) && qtde > 0 ? qtde : 1;
}

void restoNoMaior(const QString& tabela, TZConnection* c, const QString& filtro, double resto) {
  resto = ArredondaQuatroCasas(resto);
  if (resto == 0) return;
  const Registro maior = registro(QStringLiteral("select recno,tipo,qtde from ") + tabela + filtro +
                                      QStringLiteral(" and vldesconto>0 order by total desc limit 0,1"),
                                  c);
  if (maior.vazio()) return;
  const QString v = n(qAbs(resto));
  // The line's discount takes the remainder in its own units.
  const QString d = n(ArredondaQuatroCasas(qAbs(resto) / unidadesDoDescontoDaLinha(maior)));
  ExecutaSql(QStringLiteral("update ") + tabela +
                 (resto > 0 ? QStringLiteral(" set vldesconto=vldesconto-") + d + QStringLiteral(",total=total+") + v
                            : QStringLiteral(" set vldesconto=vldesconto+") + d + QStringLiteral(",total=total-") + v) +
                 QStringLiteral(" where recno=") + q(maior[QStringLiteral("recno")]),
             c, true);
}

// The columns of a line its share of the discount reads.
constexpr const char* ColunasParteDaLinha = "recno,total,vldesconto,qtde,precovenda,tipo";

// A line's share of the discount at Percentual: its total loses it and its
// discount gains it, beside what the line had of its own (an item's discount
// or an earlier spread), so that its quantity times price less its discount
// plus its surcharge is still its total; its rate is then that whole discount's
// share of quantity times price.
void parteDaLinha(const QString& tabela, TZConnection* c, const Registro& linha, double percentual) {
  const double total = linha.num(QStringLiteral("total")), antes = linha.num(QStringLiteral("vldesconto"));
  // A consigned line's discount is of each unit: its share goes on each unit
  // (10,00 of 5 units is 2,00 more off each), its rate of one unit's price.
  const double unidades = unidadesDoDescontoDaLinha(linha);
  const double bruto = (unidades == 1 ? linha.num(QStringLiteral("qtde")) : 1) * linha.num(QStringLiteral("precovenda"));
  const double v = ArredondaDuasCasas(total * percentual / 100);
  const double desconto = unidades == 1 ? antes + v : ArredondaQuatroCasas(antes + v / unidades);
  const double taxa = antes != 0 && bruto > 0 ? desconto * 100 / bruto : percentual;
  ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set desconto=") + n(taxa) +
                 QStringLiteral(",vldesconto=") + n(desconto) + QStringLiteral(",total=") + n(total - v) +
                 QStringLiteral(" where recno=") + q(linha[QStringLiteral("recno")]),
             c, true);
}

}  // namespace

double LiberaDesconto(const SessaoCaixa& Sessao, const QString& Cliente, const QString& Numero, const QString& Empresa,
                      double Percentual, double Valor, double Preco, double Qtde, const QString& Produto) {
  double resultado = Percentual, percentual = Percentual;
  if (Valor > 0) {
    resultado = Valor;
    percentual = Preco * Qtde != 0 ? ArredondaDuasCasas(Valor * 100 / (Preco * Qtde)) : 0;
  }
  const double maximo = Sessao.Config.DescontoMaximo;
  if (percentual > 0 && maximo > 0 && percentual > maximo) {
    MostraMensagem(Sessao.Apelido() +
                       QStringLiteral(" Desconto superior ao Máximo permitido na configuração/vendedor que é "
                                      "de (") +
                       duasCasas(maximo) +
                       QStringLiteral(" %). Será necessário entrar com a Senha de liberação se você não tiver direito "
                                      "a fornecer desconto acima do máximo permitido. Tecle (Enter) !!!"),
                   QStringLiteral("Liberação de Desconto !!!"), QStringLiteral("OK"), 0, clYellow, 0, 0);
    // The percentage goes with the release: the releaser's own discount limit
    // must cover it, as on every other discount.
    if (!LiberacaoSupervisor(Sessao, QStringLiteral("Liberação de Desconto"),
                             QStringLiteral("liberadescontomovimentosuperior"), QString(), 0, int(Sessao.Aparencia.Cor),
                             percentual,
                             QStringLiteral("Liberado desconto superior ao configurado para Cliente(a) ") + Cliente +
                                 QStringLiteral(" Número:") + Numero + QStringLiteral(" Empresa:") + Empresa +
                                 QStringLiteral(" Produto:") + Produto + QStringLiteral(" valor original = ") +
                                 duasCasas(Preco) + QStringLiteral(" desconto percentual de ") +
                                 FormatFloat(QStringLiteral("0.00"), percentual) + u'.'))
      return 0;
  }
  return resultado;
}

namespace {

// Where the discount is spread: the stored document's connection (given: the
// caller's; none: the shared one) and the workstation's work tables.
struct LugarDesconto {
  TZConnection* Conexao;  // the caller's, or null
  TZConnection* Rede;     // the stored document's
  TZConnection* Local;    // the work tables'
  QString Itens, Cabecalho;
};

// The header and item tables of a stored document, by its number's prefix: a
// quotation's, service order's or DAV's are "os", the other movements' "venda";
// none for a number of no movement.
std::pair<QString, QString> tabelasDoDocumento(const QString& Numero) {
  const QString prefixo = Numero.left(3);
  if (prefixo.size() == 3 && QStringLiteral("OR-,DAV,OS-").contains(prefixo))
    return {QStringLiteral("os"), QStringLiteral("osdet")};
  if (prefixo.size() == 3 && QStringLiteral("VN-PD-DV-VC-CP-CC-PP-PF-DF-EI-PD-SI-CD").contains(prefixo))
    return {QStringLiteral("venda"), QStringLiteral("vendadet")};
  return {};
}

void rateiaDesconto(const LugarDesconto& l, const QString& Empresa, const QString& Numero) {
  TZConnection* conexao = l.Conexao ? l.Conexao : l.Rede;
  const auto [cabecalho, itens] = tabelasDoDocumento(Numero);
  if (!cabecalho.isEmpty()) {
    ExecutaLancamento(
        [&] {
          // The header and its lines as stored now, under lock: a discount or a
          // total another workstation saved meanwhile (or is saving, which is
          // waited for) is the one spread, and the header written below never
          // puts back what this posting's snapshot held.
          const Registro c =
              registro(QStringLiteral("select recno,numero,empresa,descontototal,AcrescimoTotal,total,placa "
                                      "from ") +
                           cabecalho + QStringLiteral(" where numero=") + q(Numero) + QStringLiteral(" and empresa=") +
                           q(Empresa) + QStringLiteral(" for update"),
                       conexao);
          const double desconto = c.num(QStringLiteral("descontototal"));
          if (c.vazio() || desconto <= 0) return;
          const double total = c.num(QStringLiteral("total"));
          // The lines the header's total counts: neither removed nor given
          // back in an exchange ("[Troca]"), which take no share either.
          const QString doc = QStringLiteral(" where numero=") + q(Numero) + QStringLiteral(" and empresa=") +
                              q(Empresa) +
                              QStringLiteral(" and tipo<>'R' and locate('[Troca]',coalesce(detalhada,''))=0");
          const QString filtro = doc + QStringLiteral(" and find_in_set(codigo,'TXSERVICO,TXENTREGA,COUVERT')=0");
          const auto soma = [&] {
            return numeroDaConsulta(QStringLiteral("select coalesce(sum(total),0) from ") + itens + doc +
                                        QStringLiteral(" for update"),
                                    conexao);
          };
          // The discount is a share of the items it is spread over, and the
          // items end at what they sum to less the discount: the header's
          // total, which holds the IPI, the surcharge and the freight besides,
          // is no measure of either (items 100, surcharge 10, discount 10: the
          // item ends at 90 and the document stays at 100).
          const QList<Registro> lista = registros(QStringLiteral("select ") + QLatin1String(ColunasParteDaLinha) +
                                                       QStringLiteral(" from ") + itens + filtro +
                                                       QStringLiteral(" for update"),
                                                   conexao);
          double base = 0;
          for (const Registro& i : lista) base += i.num(QStringLiteral("total"));
          const double antes = soma();
          const double percentual = base > 0 ? desconto * 100 / base : 0;
          if (percentual != 0)
            for (const Registro& i : lista) parteDaLinha(itens, conexao, i, percentual);
          double s = soma();
          const double liquido = percentual != 0 ? antes - desconto : antes;
          if (qAbs(s - liquido) > 1e-9) {
            restoNoMaior(itens, conexao, filtro, liquido - s);
            s = soma();
          }
          // The lines' PIS and COFINS by rate are of their totals after the
          // discount, as those of a discount given on the line are: the note
          // states them as stored.
          if (percentual != 0) {
            QList<std::pair<qint64, double>> antes;
            for (const Registro& i : lista)
              antes.append({i[QStringLiteral("recno")].toLongLong(), i.num(QStringLiteral("total"))});
            PisCofinsDoNovoTotal(itens, cabecalho, antes, conexao);
          }
          // The document is worth what it was: its discount now lies on the
          // items; what no item could take (only fee items) is given up.
          ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set total=") +
                         n(ArredondaQuatroCasas(total + desconto - (antes - s))) +
                         QStringLiteral(",DescontoTotal=null where recno=") + q(c[QStringLiteral("recno")]),
                     conexao, true);
        },
        conexao);
    return;
  }
  if (!Empresa.toLower().contains(QLatin1String("itbalcao"))) return;
  TZConnection* local = l.Local;
  const QString& tabela = l.Itens;
  const double desconto = numeroDaConsulta(QStringLiteral("select desconto from ") + l.Cabecalho, local);
  if (desconto <= 0) return;
  // The lines that take the discount are those summed.
  const QString filtro = QStringLiteral(" where (imprimiu<>'E' or imprimiu is null) and tipo<>'D'");
  const auto soma = [&] {
    return numeroDaConsulta(QStringLiteral("select sum(total) from ") + tabela + filtro, local);
  };
  const double s0 = soma();
  if (s0 == 0) return;  // nothing to spread the discount over
  const double liquido = s0 - desconto, percentual = desconto * 100 / s0;
  // A line's total holds its surcharge already (quantity times price, less its
  // discount, plus its surcharge): it loses its share and nothing more.
  for (const Registro& r : registros(QStringLiteral("select ") + QLatin1String(ColunasParteDaLinha) +
                                         QStringLiteral(" from ") + tabela + filtro,
                                     local))
    parteDaLinha(tabela, local, r, percentual);
  const double s = soma();
  if (qAbs(s - liquido) > 1e-9) restoNoMaior(tabela, local, filtro, liquido - s);
}

}  // namespace

void RateiaDesconto(const QString& Empresa, const QString& Numero, TZConnection* Conexao) {
  rateiaDesconto({Conexao, rede(), ConexaoItensCaixa(SessaoDoPrograma()), TabelaItensCaixa(), TabelaBalcaoMaquina},
                 Empresa, Numero);
}

void RateiaDesconto(const SessaoCaixa& Sessao, const QString& Empresa, const QString& Numero) {
  rateiaDesconto({Sessao.Rede, Sessao.Rede, Sessao.Local, Sessao.TabelaMaquina(QStringLiteral("itbalcao")),
                  QStringLiteral("cfbalcao") + Sessao.Maquina},
                 Empresa, Numero);
}

namespace {

void testaLucroBaixo(const LugarDesconto& l, const SessaoCaixa& Sessao, const QString& Cliente, const QString& Numero,
                     const QString& Empresa) {
  // The lines the sale sells: not a line cancelled at the till ("E") nor one
  // given back ("D"), nor a removed ("R") or exchanged ("X") row of a document.
  // A quotation's or service order's lines are in its own item table.
  const QString detalhe = tabelasDoDocumento(Numero).second;
  const QList<Registro> itens =
      Numero == QLatin1String("itbalcao")
          ? registros(QStringLiteral("select codigo,total,qtde,qtderelacionada from ") + l.Itens +
                          QStringLiteral(" where (imprimiu<>'E' or imprimiu is null) and coalesce(tipo,'')<>'D'"),
                      l.Local)
          : registros(QStringLiteral("select codigo,total,qtde,qtderelacionada from ") +
                          (detalhe.isEmpty() ? QStringLiteral("vendadet") : detalhe) +
                          QStringLiteral(" where Numero=") +
                          q(Numero) + QStringLiteral(" and Empresa=") + q(Empresa) +
                          QStringLiteral(" and coalesce(tipo,'') not in ('R','X')"),
                      l.Rede);
  double soma = 0;
  int contados = 0;
  for (const Registro& i : itens) {
    // The purchase price is given per unit of the product: a line in a related
    // unit (a box of 12) holds that many of them.
    const double relacionada = i.num(QStringLiteral("qtderelacionada"));
    const double qtde = i.num(QStringLiteral("qtde")) * (relacionada > 0 ? relacionada : 1);
    if (qtde == 0) continue;  // an item of no quantity has no unit price to compare
    const double compra =
        numeroDaConsulta(QStringLiteral("select precocompra,grupo from estoque where Codigo=") +
                             q(i[QStringLiteral("codigo")]) + QStringLiteral(" and empresa=") + q(Empresa),
                         l.Rede);
    if (compra <= 0) continue;
    soma += (i.num(QStringLiteral("total")) / qtde - compra) / compra * 100;
    ++contados;
  }
  const double media = soma / (contados > 0 ? contados : 1);
  if (media >= Sessao.Config.lucrominimovenda) return;
  const QString titulo = QStringLiteral("Liberação de Venda Lucro Baixo"),
                direito = QStringLiteral("liberavendalucroabaixo"),
                texto = QStringLiteral("Liberada Venda com lucro abaixo da configuração.\r\nCliente:") + Cliente +
                        QStringLiteral("\r\nNúmero:") + Numero + QStringLiteral(" Lucro de ") + duasCasas(media) + u'%';
  const bool liberada = LiberacaoSupervisor(Sessao, titulo, direito, QString(), 0, int(Sessao.Aparencia.Cor), 0, texto);
  if (!liberada) throw EAbort();
}

}  // namespace

void TestaLucroBaixo(const SessaoCaixa& Sessao, const QString& Cliente, const QString& Numero, const QString& Empresa) {
  testaLucroBaixo({Sessao.Rede, Sessao.Rede, Sessao.Local, Sessao.TabelaMaquina(QStringLiteral("itbalcao")),
                   QStringLiteral("cfbalcao") + Sessao.Maquina},
                  Sessao, Cliente, Numero, Empresa);
}

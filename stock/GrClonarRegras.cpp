// Copies of a movement under new numbers, once or on chosen dates.
#include "stock/GrClonarRegras.h"

#include <QDateTime>

#include "app/core/SessaoCaixa.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCurrency.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovRegras.h"
#include "stock/EstMovTipos.h"
#include "stock/UntFuncoesEstoque.h"

namespace clonar {
namespace {

// The header columns a copy writes besides its number, date, opening,
// workstation, user and total.
constexpr const char* ColunasCabecalhoClone[] = {"empresa", "nf", "defeitoreclamado", "tipo", "descontototal",
                                                 "cliente", "destinatario", "vendedor", "natureza", "comissao",
                                                 "vlcomissao", "comissaobase", "placa", "observacao"};
// The item columns copied as the source item has them: a line in a related
// unit keeps the units one of it holds (a box of 12 stays 12 units) and the
// company whose stock it takes.
constexpr const char* ColunasItemClone[] = {
    "data", "total", "icms", "qtde", "ipi", "precovenda", "vlipi", "desconto", "vldesconto", "acrescimo",
    "vlacrescimo", "comissao", "vlcomissao", "codigo", "sittrib", "tipo", "descricao", "situacao",
    "codigofornecedor", "unidade", "qtderelacionada", "empresabaixa", "detalhada", "converte", "piscst",
    "tipodecalculopis", "pisvbc", "pisppis",
    "pisvpis", "pisvaliqprod", "tipodecalculopisst", "pisstvbc", "pisstppis", "pisstvaliqprod", "pisstvpis",
    "tipodecalculocofins", "cofcst", "cofvbc", "cofpcofins", "cofvcofins", "cofvaliqprod", "tipodecalculocofinsst",
    "cofstvbc", "cofstpcofins", "cofstvcofins", "cofstvaliqprod", "vl_pis_ret", "vl_cofins_ret", "nat_bc_cred",
    "pis_nat_retencao", "cofins_nat_retencao", "icmssubstituicao", "mva", "lucropresumido"};

// The table pairs a copy may read and write.
bool paresDeClone(const QString& Cabecalho, const QString& Itens) {
  static const QStringList pares{QStringLiteral("venda/vendadet"), QStringLiteral("os/osdet"),
                                 QStringLiteral("movihst/dethst"), QStringLiteral("oshst/osdethst")};
  return pares.contains(Cabecalho.toLower() + u'/' + Itens.toLower());
}

}  // namespace

NumeracaoClone NumeracaoDoClone(const QString& TipoTexto) {
  static const struct {
    const char *Tipo, *Prefixo, *Tabela;
  } tabela[] = {{"Orçamento", "OR", "Os"},          {"Pedido para Fornecedor", "PF", "venda"},
                {"Ordem de Serviço", "OS", "Os"},   {"Adesão", "OS", "Os"},
                {"Venda Consignada", "VC", "venda"}, {"Locação", "LO", "venda"}};
  for (const auto& t : tabela)
    if (TipoTexto == QString::fromUtf8(t.Tipo)) return {QString::fromLatin1(t.Prefixo), QString::fromLatin1(t.Tabela)};
  // Any other type of the catalogue: its own prefix and counter.
  const TipoEscolhido e = TipoDoTexto(TipoTexto);
  if (e.Tipo == TipoMovimento::Nenhum) return {};
  const TipoCatalogo& d = DadosDoTipo(e.Tipo);
  QString prefixo = QString::fromLatin1(d.Prefixo);
  prefixo.remove(u'-');
  if (prefixo.isEmpty() || !d.PrefixoNumera) return {};
  return {prefixo, d.TabelasOs ? QStringLiteral("Os") : QStringLiteral("venda")};
}

bool ExisteOrigem(const SessaoCaixa& S, const PedidoClone& P) {
  if (!paresDeClone(P.TabelaCabecalho, P.TabelaItens)) return false;
  return estmovdb::LeLinha(S.Rede,
                           QStringLiteral("select recno from ") + NomeSqlSeguro(P.TabelaCabecalho) +
                               QStringLiteral(" where empresa=:e and numero=:n"),
                           {{QStringLiteral("e"), P.Empresa}, {QStringLiteral("n"), P.Numero}})
      .Achou;
}

ResultadoClone ExecutarClonar(const SessaoCaixa& S, const PedidoClone& P) {
  ResultadoClone r;
  if (!paresDeClone(P.TabelaCabecalho, P.TabelaItens)) {
    r.Erro = QStringLiteral("tabelas inválidas para clonar");
    return r;
  }
  const NumeracaoClone nc = NumeracaoDoClone(P.Tipo);
  if (!nc.Valida()) {
    r.Erro = QStringLiteral("o tipo [") + P.Tipo + QStringLiteral("] não tem numeração para clonar");
    return r;
  }
  TZConnection* c = S.Rede;
  const QString cab = NomeSqlSeguro(P.TabelaCabecalho), det = NomeSqlSeguro(P.TabelaItens);
  const ParametrosSql chave{{QStringLiteral("e"), P.Empresa}, {QStringLiteral("n"), P.Numero}};
  QString numero;
  r.Erro = estmovdb::TentaLancamento(
        [&] {
          // The source as stored, held until the copy is written: one another
          // workstation deleted meanwhile is not copied as an empty header.
          const estmovdb::LinhaLida origem = estmovdb::LeLinha(
              c, QStringLiteral("select * from ") + cab + QStringLiteral(" where empresa=:e and numero=:n lock in share mode"),
              chave);
          if (!origem.Achou) throw EKvErro(QStringLiteral("movimento de origem não encontrado"));
          // Drawn in the posting, after its check: a copy refused or failed
          // gives its number back with the rest, leaving no gap in the series.
          // None to be had undoes it with the reason, told once it is undone.
          QString erro;
          numero = ProximoNumeroConexao(SorteioDaSessao(S), P.Empresa, nc.Prefixo, nc.Tabela, &erro);
          if (numero.isEmpty()) throw EKvErro(QStringLiteral("não foi possível gerar o número do clone: ") + erro);
          const QDate data = P.Data.isValid() ? P.Data : origem.Valor("data").toDate();
          const MomentoServidor agora = AgoraServidor(c);
          const QDateTime aberturaOrigem = origem.Valor("abertura").toDateTime();
          const QTime hora = aberturaOrigem.isValid() ? QTime(aberturaOrigem.time().hour(), aberturaOrigem.time().minute())
                                                      : QTime(QTime::fromString(agora.HoraTexto, QStringLiteral("hh:mm")));
          QList<QPair<QString, QVariant>> v;
          for (const char* col : ColunasCabecalhoClone) v.append({QString::fromLatin1(col), origem.Valor(col)});
          // A pre-order's mark of its single sale stays with it: the copy is
          // a pre-order of its own, no sale made of it yet.
          if (NfNomeiaVendaUnica(origem.Texto("tipo"), origem.Texto("nf")))
            for (auto& [coluna, valor] : v)
              if (coluna == u"nf") valor = QString();
          v.append({QStringLiteral("maquina"), S.Maquina});
          v.append({QStringLiteral("data"), data});
          v.append({QStringLiteral("abertura"), QDateTime(data, hora)});
          v.append({QStringLiteral("total"), origem.Valor("total")});
          v.append({QStringLiteral("operador"), S.Login.Apelido});
          v.append({QStringLiteral("numero"), numero});
          estmovdb::InsereColunas(c, cab, v);
          Currency soma;
          QList<itensmov::LinhaCopiada> copias;
          for (const estmovdb::LinhaLida& i : estmovdb::LeLinhas(
                   c, QStringLiteral("select * from ") + det + QStringLiteral(" where empresa=:e and numero=:n order by recno"),
                   chave)) {
            // A removed item, and a sale's line given back in an exchange
            // ("X", or its detail marked "[Troca]"), is copied as the record it
            // is but, as in every total of a movement, counts nothing.
            if (const QString tipo = i.Texto("tipo").trimmed().toUpper();
                tipo != u"R" && tipo != u"X" && !i.Texto("detalhada").contains(QLatin1String("[Troca]")))
              soma += Currency(i.Numero("total")) + Currency(i.Numero("vlipi"));
            QList<QPair<QString, QVariant>> vi{{QStringLiteral("empresa"), P.Empresa},
                                               {QStringLiteral("maquina"), S.Maquina},
                                               {QStringLiteral("numero"), numero}};
            for (const char* col : ColunasItemClone)
              if (i.Valores.contains(QString::fromLatin1(col))) vi.append({QString::fromLatin1(col), i.Valor(col)});
            estmovdb::InsereColunas(c, det, vi);
            copias.append({i.Valor("recno").toLongLong(), i.Valor("recnokit").toLongLong(),
                           estmovdb::LeLinha(c, QStringLiteral("select last_insert_id() r")).Valor("r").toLongLong()});
          }
          itensmov::LigaComponentesCopiados(c, det, copias);
          // A copy of a service (a service order cloned each month) states the
          // service taxes of its copied lines, as its source does: its NFS-e
          // would go out without the PIS, COFINS, IR and CSLL withheld.
          if (DocumentoComServico(det, P.Empresa, numero)) ImpostosServicoCabecalho(det, cab, P.Empresa, numero);
          soma -= Currency(origem.Numero("descontototal"));
          ExecutaSqlLancamento(QStringLiteral("update ") + cab +
                                   QStringLiteral(" set total=:t where numero=:n and empresa=:e"),
                               {{QStringLiteral("t"), double(soma)}, {QStringLiteral("n"), numero},
                                {QStringLiteral("e"), P.Empresa}},
                               c);
        },
        c);
  if (!r.Erro.isEmpty()) return r;
  r.Numero = numero;
  return r;
}

QList<QDate> DatasClonagem(const QDate& Inicio, const QDate& Fim, const QSet<int>& DiasSemana, Periodo P) {
  QList<QDate> r;
  if (!Inicio.isValid() || !Fim.isValid() || P == Periodo::Nenhum) return r;
  QSet<int> mesesFeitos;  // year * 100 + month of each copy
  for (QDate d = Inicio; d <= Fim; d = d.addDays(1)) {
    if (!DiasSemana.contains(d.dayOfWeek())) continue;
    switch (P) {
      case Periodo::Mensal: {
        const int mes = d.year() * 100 + d.month();
        if (mesesFeitos.contains(mes)) break;
        mesesFeitos.insert(mes);
        r << d;
        d = d.addDays(25);
        break;
      }
      case Periodo::Quinzenal:
        r << d;
        d = d.addDays(12);
        break;
      case Periodo::Semanal:
        r << d;
        break;
      case Periodo::Nenhum:
        break;
    }
  }
  return r;
}

ResultadoPeriodico ClonaPeriodico(const SessaoCaixa& S, const QString& Empresa, const QString& Numero,
                                  const QList<QDate>& Datas) {
  ResultadoPeriodico r;
  for (const QDate& d : Datas) {
    const ResultadoClone c = ExecutarClonar(
        S, {QStringLiteral("Ordem de Serviço"), Empresa, Numero, QStringLiteral("os"), QStringLiteral("osdet"), d});
    if (!c.Ok()) {
      r.Erro = c.Erro;
      break;
    }
    r.Numeros << c.Numero;
  }
  return r;
}

}  // namespace clonar

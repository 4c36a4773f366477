// The stock recount: the rebuild, the history balance, the full and short runs.
#include "stock/EstContagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <tuple>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "db/TabelaTrabalho.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using kv::estoque::q;

namespace {

// One recount per database: the lock's row lives in the database it guards.
const QString NomeTrava = QStringLiteral("contagem de estoque");

}  // namespace

namespace {
// How long the wait on a holder that runs a statement lasts before it is taken
// for a count at work, and on one the server is still undoing.
constexpr qint64 EsperaContagemOcupadaMs = 30000;
constexpr qint64 EsperaContagemEncerradaMs = 10 * 60 * 1000;
}  // namespace

bool ContagemEstoqueEmAndamento() {
  TZConnection conexao(QStringLiteral("ContagemAndamento"));
  CopiaConexaoRede(&conexao);
  TTravaRede trava(NomeTrava);
  QElapsedTimer espera;
  espera.start();
  bool avisou = false, encerrado = false, andamento = false;
  for (;;) {
    if (trava.Toma(&conexao)) break;  // free: let go as it goes out of scope
    // A server that refused to answer holds no count: the recount itself tells.
    if (!trava.Erro().isEmpty()) break;
    DonoTravaRede dono = DonoTravaRede::Ativo;
    try {
      dono = trava.Dono(&conexao);
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Contagem de estoque"), e.Message());
    }
    // A count of a program that is running, here or on another node.
    if (dono == DonoTravaRede::Ativo || dono == DonoTravaRede::OutroNo ||
        (dono == DonoTravaRede::Ocupado && !encerrado && espera.elapsed() > EsperaContagemOcupadaMs) ||
        espera.elapsed() > EsperaContagemEncerradaMs) {
      andamento = true;
      break;
    }
    // The connection of a program killed while counting still runs the
    // statement it had sent, or the server undoes what it left: that count is
    // not in progress, and it is over once the server lets its connection go.
    encerrado = encerrado || dono == DonoTravaRede::Encerrado;
    if (!avisou && dono != DonoTravaRede::Livre) {
      avisou = true;
      MostraAlerta(QStringLiteral("A contagem de estoque de um programa que foi encerrado ainda está presa no "
                                  "servidor: aguardando o servidor terminar o que ela deixou pela metade..."));
    }
    QCoreApplication::processEvents();
    QThread::msleep(200);
  }
  if (avisou) {
    MostraAlerta(QString());
    if (!andamento)
      GravaLog(QStringLiteral("Contagem de estoque"),
               QStringLiteral("A contagem de estoque de um programa encerrado foi liberada pelo servidor depois de "
                              "%1 s")
                   .arg(espera.elapsed() / 1000));
  }
  return andamento;
}

TContagemEstoque::TContagemEstoque(const SessaoPrograma& Sessao) : sessao_(Sessao) {}

QString TContagemEstoque::aoUsuario(const QString& t) const { return kv::estoque::aoUsuario(sessao_.Apelido(), t); }

TContagemEstoque::~TContagemEstoque() {
  trava_.reset();
  if (propria_) propria_->Disconnect();
}

TZConnection* TContagemEstoque::Conexao() {
  if (!propria_) {
    propria_ = std::make_unique<TZConnection>(QStringLiteral("Contagem"));
    if (sessao_.Rede) CopiaConexao(*sessao_.Rede, propria_.get());
  }
  return propria_.get();
}

bool TContagemEstoque::Reserva() {
  if (reservas_ > 0) {
    ++reservas_;
    return true;
  }
  if (!trava_) trava_ = std::make_unique<TTravaRede>(NomeTrava);
  if (!trava_->Toma(Conexao())) {
    if (!trava_->Erro().isEmpty()) GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem de estoque"), trava_->Erro());
    MostraMensagem(aoUsuario(QStringLiteral(", já existe uma contagem de estoque em andamento nesta base "
                                            "de dados, aguarde que ela termine !!!")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  reservas_ = 1;
  return true;
}

void TContagemEstoque::Libera() {
  if (reservas_ == 0 || --reservas_ > 0) return;
  if (trava_) trava_->Libera();
}

void TContagemEstoque::texto(const QString& t) {
  if (Progresso.Texto) Progresso.Texto(t);
  else MostraProgresso(QString(), QStringLiteral("andamento"), t, 1, 0);
  QCoreApplication::processEvents();
}

void TContagemEstoque::avanca() {
  if (Progresso.Avanca) Progresso.Avanca();
}

void TContagemEstoque::etapa() {
  if (trava_) trava_->Renova();
  if (Progresso.Etapa) Progresso.Etapa();
  QCoreApplication::processEvents();
}

bool TContagemEstoque::sql(const QString& s, bool reporta) {
  if (doProduto_.isEmpty() || !s.contains(QLatin1String(":codigo"))) return ExecutaSql(s, Conexao(), reporta);
  // The product counted goes in as a bound value.
  TZQuery comando(Conexao());
  comando.SQL.SetText(s);
  comando.ParamByName(QStringLiteral("codigo"))->SetAsString(codigo_);
  return ExecutaSql(comando.expandedSQL(), Conexao(), reporta);
}

bool TContagemEstoque::criaTrabalho(const QString& nome, const QString& consulta, bool reporta) {
  return CriaTabelaTrabalho(nome, consulta, [&](const QString& s) { return sql(s, reporta); });
}

QString TContagemEstoque::linhasContadas(const QString& colunas, const QString& tabela, const QString& onde) const {
  return QStringLiteral("select ") + colunas + QStringLiteral(" from ") + tabela + QStringLiteral(" where ") + onde +
         doProduto_;
}

bool TContagemEstoque::temLinhas(const QString& tabela) { return kv::estoque::temLinhas(tabela, Conexao()); }

// ---------------------------------------------------------------------------
// The rebuild
// ---------------------------------------------------------------------------

namespace {

// "update D inner join S on code, company (and unit) set D.col = D.col sign expr".
QString aplica(const QString& destino, const QString& coluna, const QString& fonte, const QString& expressao,
               bool unidade, const QString& empresaFonte = QStringLiteral("empresa")) {
  return QStringLiteral("update ") + destino + QStringLiteral(" inner join ") + fonte + QStringLiteral(" on ") +
         destino + QStringLiteral(".codigo=") + fonte + QStringLiteral(".codigo and ") + destino +
         QStringLiteral(".empresa=") + fonte + u'.' + empresaFonte +
         (unidade ? QStringLiteral(" and ") + destino + QStringLiteral(".unidade=") + fonte + QStringLiteral(".unidade")
                  : QString()) +
         QStringLiteral(" set ") + destino + u'.' + coluna + u'=' + destino + u'.' + coluna + expressao;
}

// The groups of the work table fonte that a related unit converted (icms holds
// the relation), summed per row of the destination they move: "update D join
// S" updates each row of D once, so two groups meeting one row (a base unit and
// its related unit, or two related units of one base) would leave all but one
// out.
QString aplicaConvertidos(const QString& destino, const QString& coluna, const QString& fonte, const QString& valor,
                          bool unidade, QChar sinal) {
  const QString chave = unidade ? QStringLiteral("codigo,empresa,unidade") : QStringLiteral("codigo,empresa");
  return QStringLiteral("update ") + destino + QStringLiteral(" inner join (select ") + chave +
         QStringLiteral(",sum(") + valor + QStringLiteral(") as v from ") + fonte +
         QStringLiteral(" where icms>0 group by ") + chave + QStringLiteral(") convertidos on ") + destino +
         QStringLiteral(".codigo=convertidos.codigo and ") + destino + QStringLiteral(".empresa=convertidos.empresa") +
         (unidade ? QStringLiteral(" and ") + destino + QStringLiteral(".unidade=convertidos.unidade") : QString()) +
         QStringLiteral(" set ") + destino + u'.' + coluna + u'=' + destino + u'.' + coluna + sinal +
         QStringLiteral("convertidos.v");
}

const QString& converteUnidade(const QString& tabela) {
  static QString s;
  s = QStringLiteral("update ") + tabela + QStringLiteral(" inner join unidade on ") + tabela +
      QStringLiteral(".unidade=unidade.descricao set ") + tabela + QStringLiteral(".icms=unidade.relacao,") + tabela +
      QStringLiteral(".unidade=unidade.unidade where unidade.relacao>0");
  return s;
}

}  // namespace

QString TContagemEstoque::consultaOs(const QString& itens) {
  // An exit that names its own company as the one whose stock it takes takes
  // its own stock: told so on the live table, before its rows are copied.
  sql(QStringLiteral("update ") + itens + QStringLiteral(" set empresabaixa='' where empresabaixa=empresa") +
          doProduto_,
      true);
  return linhasContadas(QStringLiteral("*"), itens,
                        QStringLiteral("locate(tipo,") + q(TiposSemEstoque) + QStringLiteral(")=0"));
}

void TContagemEstoque::contaOs(const QString& cabecalho, const QString& filtroData, const QString& filtroProduto,
                               const QString& modo, const QString& destino, const QString& juncao) {
  const bool porUnidade = juncao == QLatin1String("unidade");
  if (modo == QLatin1String("FISCAL")) {
    sql(QStringLiteral("update ") + w_ + QStringLiteral(" inner join ") + cabecalho + QStringLiteral(" on ") + w_ +
        QStringLiteral(".empresa=") + cabecalho + QStringLiteral(".empresa and ") + w_ + QStringLiteral(".numero=") +
        cabecalho + QStringLiteral(".numero set ") + w_ + QStringLiteral(".contagem='X' where ") + cabecalho +
        QStringLiteral(".nf<>'' or ") + cabecalho + QStringLiteral(".cupomfiscal<>''"));
    sql(QStringLiteral("update ") + w_ + QStringLiteral(" set icms=0 where icms is null"));
    sql(QStringLiteral("update ") + w_ + QStringLiteral(" inner join estoque on ") + w_ +
        QStringLiteral(".codigo=estoque.codigo and ") + w_ + QStringLiteral(".empresa=estoque.empresa set ") + w_ +
        QStringLiteral(".contagem='X' where estoque.tipoproduto='Matéria Prima'"));
    sql(QStringLiteral("delete from ") + w_ + QStringLiteral(" where contagem is null or contagem<>'X'"));
  }
  // A row with a related quantity of its own counts in its product's unit, its
  // quantity times that relation, as the posting took it (a relation of none
  // counts as 1).
  sql(QStringLiteral("update ") + w_ +
      QStringLiteral(" set qtderelacionada=1 where qtderelacionada is null or qtderelacionada=0"));
  sql(QStringLiteral("update ") + w_ + QStringLiteral(" inner join estoque on ") + w_ +
          QStringLiteral(".codigo=estoque.codigo and ") + w_ + QStringLiteral(".empresa=estoque.empresa set ") + w_ +
          QStringLiteral(".unidade=estoque.unidade where ") + w_ + QStringLiteral(".qtderelacionada<>1"),
      true);
  // The area rows take area × quantity, each row its own (two rows of 2 m² × 1
  // and 3 m² × 2 take 8, not the 15 of their sums multiplied); a related unit
  // counts in its base unit.
  // Only the groups whose unit is a related one (relacao above 0) take that second
  // subtraction, by the relation itself.
  const QString colunasGrupo =
      porUnidade ? QStringLiteral("codigo,empresa,unidade") : QStringLiteral("codigo,empresa,unidade");
  const auto passe = [&](const QString& somas, const QString& onde, const QString& valor) {
    sql(QStringLiteral("drop table if exists saldomenos"));
    criaTrabalho(QStringLiteral("saldomenos"),
                 QStringLiteral("select ") + colunasGrupo + u',' + somas + QStringLiteral(",0 as icms from ") + w_ +
                     QStringLiteral(" where ") + onde + QStringLiteral(" group by codigo,empresa,unidade"),
                 true);
    sql(aplica(destino, QStringLiteral("saldo") + (porUnidade ? QStringLiteral("tmp") : QString()),
               QStringLiteral("saldomenos"), QStringLiteral("-(") + valor + u')', porUnidade),
        true);
    sql(converteUnidade(QStringLiteral("saldomenos")));
    sql(aplicaConvertidos(destino, QStringLiteral("saldo") + (porUnidade ? QStringLiteral("tmp") : QString()),
                          QStringLiteral("saldomenos"), u'(' + valor + QStringLiteral(")*saldomenos.icms"), porUnidade,
                          u'-'));
  };
  passe(QStringLiteral("sum(metroquadrado*qtde*qtderelacionada) as qtde"),
        QStringLiteral("tipo=0 and metroquadrado>0") + filtroData, QStringLiteral("saldomenos.qtde"));
  passe(QStringLiteral("sum(qtde*qtderelacionada) as qtde"),
        QStringLiteral("tipo=0 and (metroquadrado<=0 or metroquadrado is null)") + filtroProduto + filtroData,
        QStringLiteral("saldomenos.qtde"));
  sql(QStringLiteral("drop table if exists ") + w_);
}

QString TContagemEstoque::consultaCabecalhos(const QString& itens) {
  const bool producao = itens == QLatin1String("produtos") || itens == QLatin1String("prodthst");
  if (!producao)
    sql(QStringLiteral("update ") + itens + QStringLiteral(" set empresabaixa='' where empresabaixa=empresa") +
            doProduto_,
        true);
  const QString colunas =
      QStringLiteral("codigo,empresa,numero,") +
      (producao ? QStringLiteral("left(codigo,0) as lote,coalesce(icms,0) as icms,left(empresa,0) as empresabaixa,")
                : QStringLiteral("lote,coalesce(icms,0) as icms,empresabaixa,")) +
      // A relation of none counts as 1, a missing ICMS relation as 0: set as the
      // rows are copied, not by updating every copied row afterwards.
      QStringLiteral("unidade,qtde,if(qtderelacionada is null or qtderelacionada=0,1,qtderelacionada) as "
                     "qtderelacionada,tipo,data,") +
      (producao ? QStringLiteral("tipo as contagem,dataconclusao") : QStringLiteral("contagem"));
  const QString contadas = QStringLiteral("locate(tipo,") + q(TiposSemEstoque) + QStringLiteral(")=0");
  // Production takes no stock of another company: its rows are the company's own.
  return producao ? QStringLiteral("select ") + colunas + QStringLiteral(" from ") + itens +
                        QStringLiteral(" where ") + contadas + doProduto_
                  : linhasContadas(colunas, itens, contadas);
}

void TContagemEstoque::contaCabecalhos(const QString& itens, const QString& cabecalho, const QString& filtroData,
                                       const QString& filtroProduto, const QString& modo, const QString& tabela,
                                       bool historico) {
  const bool producao = itens == QLatin1String("produtos") || itens == QLatin1String("prodthst");
  const QString entrada = producao ? QStringLiteral(" and dataconclusao is not null ") : QString();
  const QString destino = historico ? QStringLiteral("saldohst") : tabela;
  const QString coluna = historico ? QStringLiteral("saldo") : QStringLiteral("saldotmp");
  // A row with a related quantity of its own counts in the unit of the product
  // whose stock it moves: a row that moves another company's stock (an exit
  // taken from it, a return given back to it), that company's product.
  sql(QStringLiteral("update ") + w_ + QStringLiteral(" inner join estoque on ") + w_ +
          QStringLiteral(".codigo=estoque.codigo and estoque.empresa=if(") + w_ + QStringLiteral(".empresabaixa<>'',") +
          w_ + QStringLiteral(".empresabaixa,") + w_ + QStringLiteral(".empresa) set ") + w_ +
          QStringLiteral(".unidade=estoque.unidade where ") + w_ + QStringLiteral(".qtderelacionada>0 and ") + w_ +
          QStringLiteral(".qtderelacionada<>1"),
      true);
  if (modo == QLatin1String("FISCAL") && itens == QLatin1String("vendadet")) {
    sql(QStringLiteral("update ") + w_ + QStringLiteral(" inner join venda on ") + w_ +
        QStringLiteral(".empresa=venda.empresa and ") + w_ + QStringLiteral(".numero=venda.numero set ") + w_ +
        QStringLiteral(".contagem='X' where venda.nf<>'' or venda.cupomfiscal<>''"));
    sql(QStringLiteral("update ") + w_ + QStringLiteral(" inner join estoque on ") + w_ +
        QStringLiteral(".codigo=estoque.codigo and ") + w_ + QStringLiteral(".empresa=estoque.empresa set ") + w_ +
        QStringLiteral(".contagem='X' where estoque.tipoproduto='Matéria Prima'"));
    sql(QStringLiteral("delete from ") + w_ + QStringLiteral(" where contagem is null or contagem<>'X'"));
  }
  const QString entradas = QStringLiteral(" where locate(tipo,") + q(TiposEntradaEstoque) + QStringLiteral(")>0");
  const QString saidas = QStringLiteral(" where locate(tipo,") + q(TiposSaidaEstoque) + QStringLiteral(")>0");
  const auto cria = [&](const QString& nome, const QString& colunas, const QString& onde, const QString& grupo) {
    sql(QStringLiteral("drop table if exists ") + nome);
    criaTrabalho(nome,
                 QStringLiteral("select ") + colunas + QStringLiteral(" from ") + w_ + onde +
                     QStringLiteral(" group by ") + grupo,
                 true);
  };
  if (!historico && !lotes_.isEmpty()) {
    // Batch balances: the batches of the products counted start from zero, so no
    // rebuild adds a batch's movements twice.
    cria(QStringLiteral("saldomais"),
         QStringLiteral("codigo,empresa,lote,sum(qtde*qtderelacionada) as qtde,sum(qtderelacionada) as relacao"),
         entradas + entrada + filtroProduto + filtroData, QStringLiteral("codigo,empresa,lote"));
    cria(QStringLiteral("saldomenos"),
         QStringLiteral("codigo,empresa,lote,sum(qtde*qtderelacionada) as qtde,sum(qtderelacionada) as relacao"),
         saidas + filtroProduto + filtroData, QStringLiteral("codigo,empresa,lote"));
    // Counted on the batches as they stood when the movements were copied.
    const QString& v = lotes_;
    for (const char* s : {"saldomais", "saldomenos"})
      sql(QStringLiteral("update %2 inner join %1 on %2.codigo=%1.codigo and %2.empresa=%1.empresa and %2.lote=%1.lote "
                         "set %2.saldo=0")
              .arg(QString::fromLatin1(s), v),
          true);
    sql(QStringLiteral("update %1 inner join saldomais on %1.codigo=saldomais.codigo and %1.empresa=saldomais.empresa "
                       "and %1.lote=saldomais.lote set %1.saldo=%1.saldo+saldomais.qtde")
            .arg(v),
        true);
    sql(QStringLiteral("update %1 inner join saldomenos on %1.codigo=saldomenos.codigo and "
                       "%1.empresa=saldomenos.empresa and %1.lote=saldomenos.lote set %1.saldo=%1.saldo-saldomenos.qtde")
            .arg(v),
        true);
  }
  const QString colunasUnidade = QStringLiteral("codigo,empresa,unidade,sum(qtde*qtderelacionada) as qtde,icms");
  const QString propria = QStringLiteral(" and (empresabaixa='' or empresabaixa is null)");
  cria(QStringLiteral("saldomais"), colunasUnidade, entradas + entrada + propria + filtroProduto + filtroData,
       QStringLiteral("codigo,empresa,unidade"));
  cria(QStringLiteral("saldomenos"), colunasUnidade,
       saidas + propria + filtroProduto + filtroData, QStringLiteral("codigo,empresa,unidade"));
  const bool unidade = !historico;
  sql(aplica(destino, coluna, QStringLiteral("saldomais"), QStringLiteral("+saldomais.qtde"), unidade), true);
  sql(aplica(destino, coluna, QStringLiteral("saldomenos"), QStringLiteral("-saldomenos.qtde"), unidade), true);
  sql(QStringLiteral("delete from saldomais where icms>0"));
  sql(QStringLiteral("delete from saldomenos where icms>0"));
  sql(converteUnidade(QStringLiteral("saldomais")));
  sql(converteUnidade(QStringLiteral("saldomenos")));
  sql(aplicaConvertidos(destino, coluna, QStringLiteral("saldomais"), QStringLiteral("saldomais.qtde*saldomais.icms"),
                        unidade, u'+'));
  sql(aplicaConvertidos(destino, coluna, QStringLiteral("saldomenos"),
                        QStringLiteral("saldomenos.qtde*saldomenos.icms"), unidade, u'-'));
  // The rows that move another company's stock move that company's rows by what
  // the posting moved there: an exit taken from it, an entry given back to it (a
  // consignment return of goods consigned from its stock); the quantity times
  // the row's related quantity, a unit's relation converted as the company's
  // own rows are.
  const QString outra =
      QStringLiteral(" and empresabaixa<>'' and empresabaixa is not null and empresabaixa<>empresa");
  for (const auto& [tabelaSaldo, onde, sinal] :
       {std::tuple{QStringLiteral("saldomenos"), QString(saidas), u'-'},
        std::tuple{QStringLiteral("saldomais"), QString(entradas + entrada), u'+'}}) {
    cria(tabelaSaldo, QStringLiteral("codigo,empresabaixa as empresa,unidade,sum(qtde*qtderelacionada) as qtde,icms"),
         onde + outra + filtroProduto + filtroData, QStringLiteral("codigo,empresabaixa,unidade"));
    sql(aplica(destino, coluna, tabelaSaldo, sinal + tabelaSaldo + QStringLiteral(".qtde"), unidade), true);
    sql(QStringLiteral("delete from ") + tabelaSaldo + QStringLiteral(" where icms>0"));
    sql(converteUnidade(tabelaSaldo));
    sql(aplicaConvertidos(destino, coluna, tabelaSaldo, tabelaSaldo + QStringLiteral(".qtde*") + tabelaSaldo +
                                                            QStringLiteral(".icms"),
                          unidade, sinal));
  }
  sql(QStringLiteral("drop table if exists ") + w_);
}

bool TContagemEstoque::ContagemSaldo(const QString& Tabela, const QString& DataLimite, const QString& Codigo,
                                     const QString& Condicao, const QString& Modo) {
  if (!Reserva()) return false;
  const QString tabela = NomeSqlSeguro(Tabela);
  if (Progresso.Maximo) Progresso.Maximo(7);
  // Every count below filters by the product when it is given, so its work
  // copies need no other rows.
  codigo_ = Codigo;
  doProduto_ = Codigo.isEmpty() ? QString() : QStringLiteral(" and codigo=:codigo");
  QString filtroProduto = doProduto_;
  if (!Condicao.isEmpty()) filtroProduto += QStringLiteral(" and ") + Condicao;
  const QString filtroData = QStringLiteral(" and (data is null or data<=") + q(DataLimite) + u')';

  texto(QStringLiteral("Atualizando estoque"));
  avanca();

  // The movements are copied, and the balances and batches read, at one moment,
  // in one transaction: a document the tills post while the run counts is
  // either in the copies, or not in them and in the balances read; the run
  // then sets each balance by what it counted against what it read, and a
  // document posted meanwhile keeps what it moved.
  struct Copia {
    QString Nome, Consulta;
  };
  QList<Copia> copias;
  QString materia, os, itens[2];
  const auto copia = [&](const QString& Consulta) {
    copias.append({NomeTabelaTemporaria(sessao_.Rede, sessao_.Login.IdVendedor), Consulta});
    return copias.last().Nome;
  };
  // Every movement table there is, empty or not: one that gets its first row
  // during the run has it either in the copy or in the balances read.
  const auto existe = [&](const char* Tabela) {
    return VerificaTabela(Conexao(), QString::fromLatin1(Tabela), QStringLiteral("codigo"));
  };
  if (existe("matprima"))
    materia = copia(linhasContadas(QStringLiteral("codigo,empresa,empresabaixa,unidade,qtde,data"),
                                   QStringLiteral("matprima"), QStringLiteral("tipo in ('0','1')")));
  if (existe("osdet")) os = copia(consultaOs(QStringLiteral("osdet")));
  const char* const fontes[2][2] = {{"vendadet", "venda"}, {"produtos", "producao"}};
  for (int k = 0; k < 2; ++k)
    if (existe(fontes[k][0])) itens[k] = copia(consultaCabecalhos(QString::fromLatin1(fontes[k][0])));
  // With no product given the batches start from zero before the movements are
  // added, whatever the run.
  const bool lotesDoZero = Codigo.isEmpty() && Condicao.isEmpty() && tabela == QLatin1String("estoque");
  const QString saldos = copia(QStringLiteral("select recno as id,saldo as inicio from ") + tabela +
                               QStringLiteral(" where 1=1") + doProduto_);
  if (existe("validade"))
    lotes_ = copia(QStringLiteral("select recno as id,codigo,empresa,lote,saldo as inicio,") +
                   (lotesDoZero ? QStringLiteral("saldo*0") : QStringLiteral("saldo")) +
                   QStringLiteral(" as saldo from validade where 1=1") + doProduto_);
  QStringList enche;
  bool feitas = true;
  for (const Copia& c : copias) {
    const QStringList comandos = ComandosTabelaTrabalho(c.Nome, c.Consulta);
    feitas = feitas && sql(QStringLiteral("drop table if exists ") + c.Nome) && sql(comandos.first(), true);
    enche << comandos.last();
  }
  try {
    if (!feitas) throw EDatabaseError(QStringLiteral("as tabelas de trabalho da contagem não foram criadas"));
    ExecutaLancamento(
        [&] {
          for (const QString& e : enche) sql(e);
        },
        Conexao());
  } catch (const std::exception& e) {
    // Nothing is counted from copies that are not whole: the balances stay.
    GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem de estoque"), QString::fromUtf8(e.what()));
    MostraMensagem(
        aoUsuario(QStringLiteral(", a contagem de estoque não pôde copiar os movimentos (") +
                  QString::fromUtf8(e.what()) + QStringLiteral("); nenhum saldo foi alterado, conte de novo !!!")),
        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    for (const Copia& c : copias) sql(QStringLiteral("drop table if exists ") + c.Nome);
    lotes_.clear();
    if (!Progresso.Texto) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
    Libera();
    return false;
  }
  // The counts start from zero once the copies are whole.
  sql(QStringLiteral("update ") + tabela + QStringLiteral(" set saldotmp=0,saldohistorico=0"), true);

  // The copies that hold rows are counted.
  for (QString* c : {&materia, &os, &itens[0], &itens[1]})
    if (!c->isEmpty() && !temLinhas(*c)) c->clear();
  if (!materia.isEmpty()) {
    texto(QStringLiteral("Contando Estoque Matéria prima"));
    w_ = materia;
    sql(QStringLiteral("drop table if exists saldomenos"));
    criaTrabalho(QStringLiteral("saldomenos"),
                 QStringLiteral("select codigo,empresa,unidade,sum(qtde) as qtde from ") + w_ +
                     QStringLiteral(" where 1=1") + filtroData + filtroProduto +
                     QStringLiteral(" group by codigo,empresa,unidade"),
                 true);
    sql(aplica(tabela, QStringLiteral("saldotmp"), QStringLiteral("saldomenos"), QStringLiteral("-saldomenos.qtde"),
               true),
        true);
    sql(QStringLiteral("drop table if exists ") + w_);
  }
  avanca();
  if (!os.isEmpty()) {
    texto(QStringLiteral("Contando Estoque Ordem de Serviço"));
    w_ = os;
    contaOs(QStringLiteral("os"), filtroData, filtroProduto, Modo, tabela,
            QStringLiteral("unidade"));
  }
  avanca();
  for (int k = 0; k < 2; ++k) {
    const QString i = QString::fromLatin1(fontes[k][0]);
    if (itens[k].isEmpty()) {
      avanca();
      continue;
    }
    texto(QStringLiteral("Contando Estoque [") + i + u']');
    w_ = itens[k];
    contaCabecalhos(i, QString::fromLatin1(fontes[k][1]), filtroData, filtroProduto, Modo, tabela, false);
    avanca();
  }
  // The reservations of every product are rebuilt only by a count of every
  // product: the rebuild reads every sale item, and one product's recount sets
  // that product's reserved quantity itself (RecontaProduto).
  if (Codigo.isEmpty()) {
    texto(QStringLiteral("Contando Reserva"));
    RecalculaReservado();
  }
  avanca();
  texto(QStringLiteral("Finalizando contagem"));
  // Each balance read at the copy becomes the history balance plus the counted
  // movements; what the balance moved since (the documents posted after the
  // copy) stays on it.
  const QString desdeACopia = tabela + QStringLiteral(".saldo+") + tabela + QStringLiteral(".saldotmp-") + saldos +
                              QStringLiteral(".inicio");
  const QString lidos = QStringLiteral(" inner join ") + saldos + QStringLiteral(" on ") + saldos +
                        QStringLiteral(".id=") + tabela + QStringLiteral(".recno");
  sql(QStringLiteral("update ") + tabela + lidos + QStringLiteral(" inner join saldohst on ") + tabela +
          QStringLiteral(".codigo=saldohst.codigo and ") + tabela + QStringLiteral(".empresa=saldohst.empresa set ") +
          tabela + QStringLiteral(".Saldohistorico=saldohst.saldo,") + tabela + QStringLiteral(".saldo=") +
          desdeACopia + QStringLiteral("+saldohst.saldo"),
      true);
  // A product that has no history row yet is counted from a history balance of 0.
  sql(QStringLiteral("update ") + tabela + lidos + QStringLiteral(" left join saldohst on ") + tabela +
          QStringLiteral(".codigo=saldohst.codigo and ") + tabela + QStringLiteral(".empresa=saldohst.empresa set ") +
          tabela + QStringLiteral(".Saldohistorico=0,") + tabela + QStringLiteral(".saldo=") + desdeACopia +
          QStringLiteral(" where saldohst.codigo is null"),
      true);
  sql(QStringLiteral("update ") + tabela + QStringLiteral(" set saldo=0 where tipoproduto='Serviço'"), true);
  // The batches the same way.
  if (!lotes_.isEmpty())
    sql(QStringLiteral("update validade inner join %1 on %1.id=validade.recno set validade.saldo=validade.saldo+"
                       "%1.saldo-%1.inicio")
            .arg(lotes_),
        true);
  sql(QStringLiteral("drop table if exists saldomais"));
  sql(QStringLiteral("drop table if exists saldomenos"));
  for (const Copia& c : copias) sql(QStringLiteral("drop table if exists ") + c.Nome);
  lotes_.clear();
  avanca();
  if (!Progresso.Texto) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  Libera();
  return true;
}

bool TContagemEstoque::ContagemHistorico() {
  if (!Reserva()) return false;
  w_ = NomeTabelaTemporaria(sessao_.Rede, sessao_.Login.IdVendedor);
  doProduto_.clear();
  texto(QStringLiteral("Criando histórico"));
  const QString campos = ListaCamposTabela(QStringLiteral("saldohst"), QStringLiteral("rede"), true, false);
  // The history is emptied and seeded in one posting: a seed the server
  // refuses leaves it as it was and stops the run, where it left the history
  // empty and every product was then counted without it.
  try {
    ExecutaLancamento(
        [&] {
          sql(QStringLiteral("delete from saldohst"));
          sql(QStringLiteral("insert into saldohst(") + campos + QStringLiteral(") select ") + campos +
              QStringLiteral(" from estoque"));
          sql(QStringLiteral("update saldohst set saldo=0"));
        },
        Conexao());
  } catch (const std::exception& e) {
    GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem de estoque"),
             QStringLiteral("Histórico: ") + QString::fromUtf8(e.what()));
    MostraMensagem(aoUsuario(QStringLiteral(", o histórico do estoque não pôde ser refeito: ") +
                             QString::fromUtf8(e.what()) +
                             QStringLiteral("; ele ficou como estava e nenhum saldo foi alterado !!!")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    // The shared progress window it opened closes with the run, as the count's does.
    if (!Progresso.Texto) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
    Libera();
    return false;
  }
  // The products' balances and history balances are set by the count that
  // follows, from what it read when it took its copies: cleared here, a count
  // that could not take them left every product at zero.
  sql(QStringLiteral("update estoque set saldotmp=0"), true);
  for (const auto& [itens, cabecalho] : {std::pair{"dethst", "movihst"}, std::pair{"prodthst", "prodhst"}}) {
    const QString i = QString::fromLatin1(itens);
    if (!temLinhas(i)) continue;
    texto(QStringLiteral("Contando histórico [") + i + u']');
    sql(QStringLiteral("drop table if exists ") + w_);
    criaTrabalho(w_, consultaCabecalhos(i), true);
    contaCabecalhos(i, QString::fromLatin1(cabecalho), QString(), QString(), QString(), QString(), true);
  }
  if (temLinhas(QStringLiteral("matphst"))) {
    texto(QStringLiteral("Contando histórico [matphst]"));
    sql(QStringLiteral("drop table if exists ") + w_);
    criaTrabalho(
        w_, QStringLiteral("select codigo,empresa,empresabaixa,unidade,qtde,data from matphst where tipo in ('0','1')"),
        true);
    sql(QStringLiteral("drop table if exists saldomenos"));
    criaTrabalho(QStringLiteral("saldomenos"),
                 QStringLiteral("select codigo,empresa,unidade,sum(qtde) as qtde from ") + w_ +
                     QStringLiteral(" group by codigo,empresa,unidade"),
                 true);
    sql(aplica(QStringLiteral("saldohst"), QStringLiteral("saldo"), QStringLiteral("saldomenos"),
               QStringLiteral("-saldomenos.qtde"), false),
        true);
    sql(QStringLiteral("drop table if exists ") + w_);
  }
  if (temLinhas(QStringLiteral("osdethst"))) {
    texto(QStringLiteral("Contando histórico Ordem de Serviço"));
    sql(QStringLiteral("drop table if exists ") + w_);
    criaTrabalho(w_, consultaOs(QStringLiteral("osdethst")), true);
    contaOs(QStringLiteral("oshst"), QString(), QString(), QString(),
            QStringLiteral("saldohst"), QString());
  }
  sql(QStringLiteral("drop table if exists saldomais"));
  sql(QStringLiteral("drop table if exists saldomenos"));
  sql(QStringLiteral("update estoque set saldotmp=0"));
  Libera();
  return true;
}

// ---------------------------------------------------------------------------
// Full and short runs
// ---------------------------------------------------------------------------

namespace {

void estruturas(bool CriarArquivo) {
  TKvDb* conexoes = kvrede::modulo();
  if (!CriarArquivo || !conexoes) return;
  EstruturaTabelasMaq(*conexoes);
  EstruturaTabelasTmp(*conexoes);
  EstruturaTabelasLocais(*conexoes);
  if ((FuncaoRede == QLatin1String("UNICO") || FuncaoRede == QLatin1String("SERVIDOR")) && GenericoDb)
    EstruturaTabelasRede(*conexoes, GenericoDb->CatalogoOpcoesRede ? GenericoDb->CatalogoOpcoesRede() : QStringList());
}

}  // namespace

bool TContagemEstoque::ExecutaCurta(bool ContarHistorico, bool CriarArquivo) {
  if (!Reserva()) return false;
  estruturas(CriarArquivo);
  if (ContarHistorico && !ContagemHistorico()) {
    Libera();
    return false;
  }
  if (!ContagemSaldo(QStringLiteral("estoque"), QStringLiteral("9999-12-30"), QString(), QString(), QString())) {
    Libera();
    return false;
  }
  Libera();
  return true;
}

bool TContagemEstoque::ExecutaCompleta(bool ContarHistorico, bool CriarArquivo) {
  if (!Reserva()) return false;
  estruturas(CriarArquivo);
  etapa();
  if (!VerificaTabela(Conexao(), QStringLiteral("saldohst"), QStringLiteral("recno")) && GenericoDb)
    GenericoDb->CriaSaldoHst(nullptr, sessao_.Rede);
  const bool semHistorico = ExisteTabela(QStringLiteral("saldohst"), QStringLiteral("rede"));
  if (semHistorico) {
    const QString campos = ListaCamposTabela(QStringLiteral("saldohst"), QStringLiteral("rede"), false, false);
    sql(QStringLiteral("insert into saldohst(") + campos + QStringLiteral(") select ") + campos +
            QStringLiteral(" from estoque"),
        true);
    sql(QStringLiteral("update saldohst set saldo=0"), true);
  }
  etapa();
  // The balances themselves are left to the count, which sets them in its
  // posting; only what holds no number is cleared before it.
  for (const char* zera :
       {"update estoque set saldohistorico=0 where saldohistorico is null",
        "update estoque set saldo=0 where saldo is null", "update estoque set saldotmp=0 where saldotmp is null",
        "update estoque set saldotmp=0", "update unidade set relacao=0 where relacao is null",
        "update unidade set unidade='' where unidade is null"})
    sql(QString::fromLatin1(zera), true);
  etapa();
  AjustarDados();
  etapa();
  ContagemEstoqueAntiga();
  etapa();
  if ((ContarHistorico || semHistorico) && !ContagemHistorico()) {
    Libera();
    return false;
  }
  etapa();
  // Copies not taken: told by the count, nothing more runs and no success is said.
  if (!ContagemSaldo(QStringLiteral("estoque"), QStringLiteral("9999-12-30"), QString(), QString(), QString())) {
    Libera();
    return false;
  }
  etapa();
  ContagemSardeno(QStringLiteral("estoque"));
  etapa();
  AjustaIdCliente(sessao_.Rede);
  etapa();
  const QString duracao = TempoDecorrido(Inicio);
  if (Fragmentos == 0) {
    Resultado =
        sessao_.Apelido() + QStringLiteral(", contagem concluída com sucesso !!! duração da contagem = ") + duracao;
    texto(Resultado);
  } else {
    Resultado = sessao_.Apelido() + QStringLiteral(", foram detectados registros perdidos em seus arquivos, ") +
                QStringLiteral("estes registros foram colocados no arquivo de Log, ") + QStringLiteral("Qtde=") +
                QString::number(Fragmentos) + QStringLiteral(" !!! Duração da Contagem = ") + duracao;
    MostraMensagem(Resultado, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  }
  GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem Saldo"), QStringLiteral("Duração da Contagem = ") + duracao);
  etapa();
  Libera();
  return true;
}

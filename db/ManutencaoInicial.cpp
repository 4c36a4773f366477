#include "db/ManutencaoInicial.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/CriadorTabelas.h"
#include "db/EstruturaApoio.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/KvServidorLocal.h"
#include "db/OpcoesConfiguracao.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"

QString PrimeiroParametroPrograma;
QWidget* EstoqueSaidaAberta = nullptr;

namespace {

using kv::estrutura::executaLocal;

// The modules that never touch the shop database's structure.
bool moduloRestrito() {
  const QString nome = ModuloEmExecucao().toLower();
  return !nome.isEmpty() && QStringLiteral("sped,sintegra,spedpiscofins,relato,grafico,calimo").contains(nome);
}

// What the start-up's upkeep is doing, on the notice that stays on the screen
// between the progress windows (and through their pause after closing) until the
// main form shows: the screen is never left blank meanwhile.
void etapaManutencao(const QString& Etapa) {
  MostraAlerta(QStringLiteral("Preparando o banco de dados: ") + Etapa);
}

// Both routines live above this module and are installed as its services.
void validaEmissaoEPreencheCest() {
  if (!GenericoDb) return;
  if (GenericoDb->ValidaEmissaoFiscal) GenericoDb->ValidaEmissaoFiscal();
  if (GenericoDb->PreencheCest) GenericoDb->PreencheCest();
}

QString valor(TZConnection* c, const QString& sql) { return kvschema::Valor(c, sql); }

}  // namespace

QString NormalizaVersao(const QString& Versao) {
  if (Versao.isEmpty()) return Versao;
  const qsizetype traco = Versao.indexOf(u'-');
  if (traco < 0) return Versao + QStringLiteral("-000");
  const QString depois = Versao.mid(traco + 1, 3);
  qsizetype digitos = 0;
  while (digitos < depois.size() && depois.at(digitos).isDigit()) ++digitos;
  return Versao.left(traco + 1) + CompletaZeros(depois.left(digitos).toLongLong(), 3);
}

qint64 NumeroVersao(const QString& Versao) {
  QString digitos;
  for (QChar c : NormalizaVersao(Versao))
    if (c.isDigit()) digitos += c;
  return digitos.left(18).toLongLong();
}

namespace {
struct ColunasDaVersao {
  QString Estacao, Rede;
};
ColunasDaVersao& colunasDaVersao() {
  static ColunasDaVersao c;
  return c;
}
}  // namespace

void DefineColunasDaVersao(const QString& Estacao, const QString& Rede) { colunasDaVersao() = {Estacao, Rede}; }

const QString& ColunaVersaoEstacao() { return colunasDaVersao().Estacao; }

const QString& ColunaVersaoRede() { return colunasDaVersao().Rede; }

bool ManutencaoInicial(TKvDb& Conexoes, const CatalogosDaManutencao& Catalogos, const QString& Versao,
                       const QString& TabelaEstacao, const QString& ColunaEstacao, const QString& TabelaRede,
                       const QString& ColunaRede, int) {
  const bool restrito = moduloRestrito();
  const QString versao = NormalizaVersao(Versao);
  const qint64 numero = NumeroVersao(versao);
  const QString tabelaEstacao = TabelaEstacao.toLower();
  const QString colunaEstacao = ColunaEstacao.toLower();
  const QString tabelaRede = TabelaRede.toLower();
  const QString colunaRede = ColunaRede;
  QFile::remove(CaminhoPrograma(QStringLiteral("\\restaura.txt")));
  const QString parametro = PrimeiroParametroPrograma.trimmed();
  const bool forcada = !parametro.isEmpty() && parametro != u"N";
  TZConnection* rede = &Conexoes.Rede;
  TZConnection* local = kv::estrutura::local(Conexoes);
  bool resultado = true;
  bool estruturou = true;  // the shop database's structuring ran here (or was not due)
  // The notice of the steps, taken off at the end only when it was shown (after
  // the pause the sequence below keeps for its end, so that pause shows it too).
  bool avisou = false;
  const auto etapa = [&avisou](const QString& Etapa) {
    avisou = true;
    etapaManutencao(Etapa);
  };
  const auto tiraAviso = qScopeGuard([&avisou] {
    if (avisou) MostraAlerta(QString());
  });
  // The structuring runs follow one another without the pause between their
  // windows; it is kept once, at the end.
  const SequenciaProgresso sequencia;

  auto gravaVersaoEstacao = [&] {
    executaLocal(local, QStringLiteral("update ") + tabelaEstacao + QStringLiteral(" set ") + colunaEstacao + u'=' +
                            EntreAspas(versao));
  };
  const QString gravaVersaoRede =
      QStringLiteral("update ") + tabelaRede + QStringLiteral(" set ") + colunaRede + u'=' + EntreAspas(versao);

  if (FuncaoRede == u"UNICO" || FuncaoRede == u"SERVIDOR") {
    CopiaConexao(Conexoes.Rede, &Conexoes.ConexaoQuastro);
    const qint64 gravada = NumeroVersao(
        valor(local, QStringLiteral("select ") + colunaEstacao + QStringLiteral(" from ") + tabelaEstacao));
    if (forcada || gravada < numero) {
      if (!restrito) {
        etapa(QStringLiteral("tabelas em rede"));
        // Not structured here (another workstation kept it busy): the version is
        // not recorded, so the next start does it.
        if (!EstruturaTabelasRede(Conexoes, Catalogos.OpcoesRede)) estruturou = false;
        etapa(QStringLiteral("configuração global"));
        AtualizaConfiguracaoGlobal(Conexoes, Catalogos.OpcoesRede);
        etapa(QStringLiteral("tabelas locais"));
        EstruturaTabelasLocais(Conexoes);
        etapa(QStringLiteral("configuração deste micro"));
        AtualizaConfiguracaoMaquina(Conexoes, TabelaOpcoesMaquina, Catalogos.OpcoesEstacao);
        etapa(QStringLiteral("tabelas deste micro"));
        EstruturaTabelasMaq(Conexoes);
      }
      etapa(QStringLiteral("configuração deste micro"));
      CriaConfiguracaoMaquina(Conexoes, NumeroEstacaoDoPrograma(), Catalogos.OpcoesEstacao);
      etapa(QStringLiteral("tabelas de trabalho"));
      EstruturaTabelasTmp(Conexoes);
      AjustaEmpresaMovimentos(rede);
      etapa(QStringLiteral("clientes"));
      AjustaIdCliente(rede);
      if (!restrito) {
        etapa(QStringLiteral("emissão fiscal"));
        validaEmissaoEPreencheCest();
      }
      etapa(QStringLiteral("versão"));
      if (gravada < numero && estruturou) {
        gravaVersaoEstacao();
        executaLocal(local, gravaVersaoRede);
      }
      if (SistemaEmExecucao().toLower() != u"quastro") ConverteNumeracao(Conexoes);
    } else if (numero > 0) {
      CriaConfiguracaoMaquina(Conexoes, NumeroEstacaoDoPrograma(), Catalogos.OpcoesEstacao);
    }
  } else if (FuncaoRede == u"ESTACAO") {
    CopiaConexao(Conexoes.Rede, &Conexoes.ConexaoQuastro);
    if (!VerificaTabela(&Conexoes.Local, QStringLiteral("configversao"), colunaEstacao))
      Conexoes.CriaConfigVersao(&Conexoes.Local);
    QString gravada;
    const QStringList linha =
        kvschema::Linha(local, QStringLiteral("select recno,") + colunaEstacao + QStringLiteral(" from ") +
                                   tabelaEstacao + QStringLiteral(" limit 0,1"));
    if (linha.isEmpty()) Conexoes.CriaConfigMaq({NumeroDestaEstacao(), Catalogos.OpcoesEstacao});
    else gravada = linha.value(1);
    gravada = NormalizaVersao(gravada);
    if (!VerificaTabela(rede, tabelaRede, colunaRede)) Conexoes.CriaConfigVersao(rede);
    // A shop table that still lacks the column counts as holding no version.
    QString daRede;
    bool semLinha = false;
    if (VerificaTabela(rede, tabelaRede, colunaRede)) {
      const QStringList r =
          kvschema::Linha(rede, QStringLiteral("select recno,") + colunaRede + QStringLiteral(" from ") + tabelaRede +
                                    QStringLiteral(" limit 0,1"));
      semLinha = r.isEmpty();
      daRede = r.value(1);
    }
    if (semLinha) {
      GravaLog(QStringLiteral("Arquivo corrompido"), QStringLiteral(" arquivo de configuração global corrompido"));
      MostraMensagem(rede->Operador() + QStringLiteral(", o arquivo de configuração de rede ") +
                         QStringLiteral("pode estar corrompido tente novamente acessar o sistema mas se essa ") +
                         QStringLiteral("mensagem persistir será necessário recriar esse arquivo e depois ") +
                         QStringLiteral("restaurar backup !!! Tecle (Enter)"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      resultado = false;
    } else {
      daRede = NormalizaVersao(daRede);
      const qint64 numeroRede = NumeroVersao(daRede);
      const qint64 numeroGravado = NumeroVersao(gravada);
      const bool caminhoRede =
          (!forcada && numeroRede < numero) ||
          (forcada && (TextoParaInteiro(daRede) <= TextoParaInteiro(gravada) || numeroRede < numero));
      if (caminhoRede) {
        if (!restrito) {
          if (!EstruturaTabelasRede(Conexoes, Catalogos.OpcoesRede)) estruturou = false;
          AtualizaConfiguracaoGlobal(Conexoes, Catalogos.OpcoesRede);
        }
        CarregaTiposImpressao(rede, Catalogos.TiposImpressao);
        EstruturaTabelasMaq(Conexoes);
        EstruturaTabelasLocais(Conexoes);
        AtualizaConfiguracaoMaquina(Conexoes, TabelaOpcoesMaquina, Catalogos.OpcoesEstacao);
        EstruturaTabelasTmp(Conexoes);
        if (estruturou) {
          gravaVersaoEstacao();
          ExecutaSql(gravaVersaoRede, rede);
        }
      } else if (forcada || numeroGravado < numero) {
        CriaConfiguracaoMaquina(Conexoes, NumeroEstacaoDoPrograma(), Catalogos.OpcoesEstacao);
        if (!restrito) {
          EstruturaTabelasMaq(Conexoes);
          EstruturaTabelasLocais(Conexoes);
          AtualizaConfiguracaoMaquina(Conexoes, TabelaOpcoesMaquina, Catalogos.OpcoesEstacao);
        }
        gravaVersaoEstacao();
        if (!restrito) validaEmissaoEPreencheCest();
        AjustaIdCliente(rede);
        EstruturaTabelasTmp(Conexoes);
      }
    }
  }
  ConfereColunasNovas(Conexoes, Catalogos.OpcoesEstacao);
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  // A data folder laid out for this start without waiting for the disk goes to
  // the disk now, before the main form takes anything of the shop's (the pause
  // the sequence keeps for its end runs meanwhile).
  if (ServidorLocalEmAssentamento()) {
    etapa(QStringLiteral("gravação no disco"));
    const ResultadoServidorLocal selado = SelaServidorLocal(&Conexoes);
    if (!selado.respondendo()) {
      MostraMensagem(QStringLiteral("O MySql deste micro não voltou depois de gravar o banco de dados no disco: ") +
                         selado.detalhe,
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      resultado = false;
    }
  }
  return resultado;
}

void FechaTelaAtiva() {
  if (!EstoqueSaidaAberta) return;
  if (kv::servicoControles().trazFrente) kv::servicoControles().trazFrente(EstoqueSaidaAberta);
  EstoqueSaidaAberta = nullptr;
}

void AjustaEmpresaMovimentos(TZConnection* Rede) {
  MostraAlerta(QStringLiteral("Verificando empresas"));
  static const char* const tabelas[][2] = {{"venda", "Venda"}, {"vendadet", "VendaDet"}, {"os", "Os"},
                                           {"osdet", "OsDet"}, {"recpag", "RecPag"},     {"estoque", "Estoque"}};
  for (const auto& t : tabelas) {
    MostraAlerta(QStringLiteral("Ajustando Empresa [") + QLatin1String(t[1]) + u']');
    ExecutaSqlSemReplicacao(
        QStringLiteral("update ") + QLatin1String(t[0]) + QStringLiteral(" set empresa='' where empresa is null"), Rede,
        false, true);
  }
  MostraAlerta(QString());
}

namespace {

// Every row of a register that shares its identifier with another gets a new
// one, drawn from the register's counter (one above the highest, and never one
// another workstation drew), the first of them included; the identifiers shared
// by the most rows are renumbered first. A row is renumbered only while it still
// holds the shared identifier: one another workstation's start already gave a
// new one keeps it, with whatever was written under it meanwhile.
void renumeraRepetidos(TZConnection* rede, const QString& tabela, const QString& coluna) {
  const QStringList repetidos = kvschema::Coluna(
      rede,
      QStringLiteral("select %1 from %2 where %1 is not null group by %1 having count(*)>1 order by count(*) desc")
          .arg(coluna, tabela));
  if (repetidos.isEmpty()) return;
  for (const QString& id : repetidos)
    for (const QString& recno : kvschema::Coluna(
             rede,
             QStringLiteral("select recno from %1 where %2=%3 order by recno").arg(tabela, coluna, EntreAspas(id)))) {
      QString erro;
      const qint64 novo = ProximoCodigo(rede, tabela, coluna, &erro);
      if (novo <= 0) {
        GravaLog(QStringLiteral("Renumera ") + tabela, erro);
        return;
      }
      ExecutaSql(QStringLiteral("update %1 set %2=%3 where recno=%4 and %2=%5")
                     .arg(tabela, coluna, QString::number(novo), EntreAspas(recno), EntreAspas(id)),
                 rede);
    }
}

}  // namespace

void AjustaIdCliente(TZConnection* Rede) {
  // Each step: its alert and either the register whose identifiers are made
  // unique ("tabela|coluna") or the statement that links documents by name.
  static const char* const passos[][2] = {
      {"Verificando ID cliente", "cliente|id_cliente"},
      {"Ajustando ID cliente em venda",
       "update venda inner join cliente on venda.cliente=cliente.fantasia set venda.id_cliente=cliente.id_cliente "
       "where locate(venda.tipo,'289')=0"},
      {"Ajustando ID cliente em O.S.",
       "update os inner join cliente on os.cliente=cliente.fantasia set os.id_cliente=cliente.id_cliente"},
      {"Ajustando ID cliente Potencial",
       "update os inner join clipot on os.cliente=clipot.fantasia set os.id_clipot=clipot.id_cliente where tipo='3'"},
      {"Verificando ID fornecedor", "fornec|id_fornecedor"},
      {"Verificando ID compra",
       "update venda inner join fornec on venda.cliente=fornec.fantasia set venda.id_fornecedor=fornec.id_fornecedor "
       "where locate(tipo,'289')>0"},
  };
  for (const auto& p : passos) {
    MostraAlerta(QString::fromUtf8(p[0]));
    const QString acao = QString::fromUtf8(p[1]);
    if (acao.contains(u'|')) renumeraRepetidos(Rede, acao.section(u'|', 0, 0), acao.section(u'|', 1, 1));
    else ExecutaSql(acao, Rede);
  }
  MostraAlerta(QString());
}

void ConverteNumeracao(TKvDb& Conexoes) {
  TZConnection* local = kv::estrutura::local(Conexoes);
  auto temLinhas = [&](const QString& tabela, const QString& coluna) {
    return kvschema::TemLinha(
        local, QStringLiteral("select ") + coluna + QStringLiteral(" from ") + tabela + QStringLiteral(" limit 0,1"));
  };
  // Prefix, five digits and "/" become prefix, eight digits and "/"; the blank
  // after the slash then takes the two-digit year of the given date. Only the
  // program's own old numbers ("VN-00125/") change: a document the user typed
  // with a slash at that place ("12345678/1", "DUP-1234/2") stays as typed.
  auto alarga = [](const QString& t, const QString& c, int resto) {
    return QStringLiteral(
               "update %1 set %2 = concat(substring(%2,1,3),'000',substring(%2,4,%3)) where "
               "substring(%2,9,1)='/' and %2 regexp '^[A-Za-z]{2}-[0-9]{5}/'")
        .arg(t, c, QString::number(resto));
  };
  // What follows the year's place (the instalment of a receivable "-1") stays.
  auto ano = [](const QString& t, const QString& c, const QString& ano) {
    return QStringLiteral(
               "update %1 set %2 = concat(substring(%2,1,12),%3,substring(%2,14)) where "
               "substring(%2,12,1)='/' and substring(%2,13,1)=' ' and %2 regexp '^[A-Za-z]{2}-[0-9]{8}/ '")
        .arg(t, c, ano);
  };
  if (temLinhas(QStringLiteral("agenda"), QStringLiteral("vendagerada")))
    executaLocal(local, alarga(QStringLiteral("agenda"), QStringLiteral("vendagerada"), 9));

  const QStringList tabelas{"venda",    "vendadet",   "os",       "osdet",       "mesas",    "movihst",
                            "oshst",    "osdethst",   "dethst",   "produtos",    "producao", "prodhst",
                            "prodthst", "matprima",   "seriecp",  "ittrans",     "atendcli", "concluid",
                            "andamat",  "andamhs",    "moviment", "movdet",      "radiog",   "radioghst",
                            "fotorad",  "fotoradhst", "radiogdt", "radiogdthst", "processo"};
  const QStringList semAno{"seriecp", "processo", "radiogdt", "radiogdthst"};
  const QStringList porInicio{"atendcli", "concluid", "andamat", "andamhs"};
  const QStringList comPlaca{"venda", "os", "movihst", "oshst", "producao", "prodhst"};
  const QStringList semEmpresa{"mesas", "andamat", "andamhs", "ittrans", "radiogdt", "radiogdthst"};
  const QString anoAtual = EntreAspas(AnoTexto(AgoraServidor().Data).right(2));
  for (const QString& t : tabelas) {
    if (t == u"mesas") {
      if (temLinhas(t, QStringLiteral("NumeroVenda"))) executaLocal(local, alarga(t, QStringLiteral("NumeroVenda"), 9));
      continue;
    }
    if (!temLinhas(t, QStringLiteral("numero"))) continue;
    executaLocal(local, alarga(t, QStringLiteral("numero"), 9));
    if (t == u"ittrans") executaLocal(local, ano(t, QStringLiteral("Numero"), anoAtual));
    else if (porInicio.contains(t))
      executaLocal(local, ano(t, QStringLiteral("Numero"), QStringLiteral("substring(year(inicio),3,2)")));
    else if (!semAno.contains(t))
      executaLocal(local, ano(t, QStringLiteral("Numero"), QStringLiteral("substring(year(data),3,2)")));
    if (comPlaca.contains(t)) {
      executaLocal(local, alarga(t, QStringLiteral("placa"), 9));
      executaLocal(local, ano(t, QStringLiteral("placa"), QStringLiteral("substring(year(data),3,2)")));
    }
    if (!semEmpresa.contains(t))
      executaLocal(local, QStringLiteral("update ") + t + QStringLiteral(" set empresa='' where empresa is null"));
  }

  const QStringList documentos{"bordero", "ocorreu", "recpag", "caixa", "hstconta"};
  for (const QString& t : documentos) {
    if (!temLinhas(t, QStringLiteral("documento"))) continue;
    executaLocal(local, alarga(t, QStringLiteral("documento"), 15));
    if (t == u"ocorreu") continue;
    const QString data =
        (t == u"recpag" || t == u"hstconta") ? QStringLiteral("datadocumento") : QStringLiteral("dataemissao");
    executaLocal(local, ano(t, QStringLiteral("documento"), QStringLiteral("substring(year(%1),3,2)").arg(data)));
  }
}

QStringList CarregaTiposImpressao(TZConnection* Rede, const QStringList& Tipos) {
  const QStringList linha =
      kvschema::Linha(Rede, QStringLiteral("select recno,TipoImpressao from configgeral order by recno limit 0,1"));
  if (linha.isEmpty() || !linha.value(1).isEmpty()) return {};
  // Only while no layout is chosen still: a set another workstation's settings
  // screen saved since the read above stays, and nothing was enabled here.
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("update configgeral set TipoImpressao=:t where recno=:r and "
                               "coalesce(TipoImpressao,'')=''"));
  q.ParamByName(QStringLiteral("t"))->SetAsString(Tipos.join(QStringLiteral("\r\n")));
  q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(linha.value(0).toLongLong());
  try {
    q.ExecSQL();
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Tipos de impressão"), e.Message());
    return {};
  }
  return q.RowsAffected() == 1 ? Tipos : QStringList();
}

void ConfereColunasNovas(TKvDb& Conexoes, const QStringList& OpcoesEstacao) {
  if (!GenericoDb) return;
  TGenericoDb& g = *GenericoDb;
  TZConnection* rede = &Conexoes.Rede;
  auto falta = [&](const char* tabela, const char* coluna) {
    return !VerificaTabela(rede, QLatin1String(tabela), QLatin1String(coluna));
  };
  if (VerificaTabela(rede, QStringLiteral("cliente"), QStringLiteral("recno")) &&
      !TipoColunaConfere(rede, QStringLiteral("cliente"), QStringLiteral("id_lojakelvor"), QStringLiteral("int"))) {
    // The web-store columns of older versions had other types: they are made
    // again. Only the columns that are there are dropped.
    for (const char* coluna : {"de_lojakelvor", "id_lojakelvor", "ativo_lojakelvor"})
      if (ExisteCampo(rede, QStringLiteral("cliente"), QLatin1String(coluna)) == 2)
        ExecutaSql(QStringLiteral("alter table cliente drop ") + QLatin1String(coluna), rede);
    g.CriaCliente(nullptr, rede);
  }
  if (falta("danfemdfe", "numero")) g.CriaDanfeMdfe(nullptr, rede);
  if (falta("estoque", "espessura")) g.CriaEstoque(nullptr, rede);
  if (falta("estoque", "descricao_lojakelvor")) g.CriaEstoque(nullptr, rede);
  if (falta("cliente", "ativo_lojakelvor")) g.CriaCliente(nullptr, rede);
  if (falta("configcalimo", "RodapePrecodesktop")) g.CriaConfigCalimo(nullptr, rede);
  if (falta("dethst", "Qtde_vc_sd")) g.CriaDetHst(nullptr, rede);
  if (falta("vendadet", "Qtde_vc_sd")) g.CriaVendaDet(nullptr, rede);
  if (falta("randomico", "datahora")) {
    g.CriaRandomico(nullptr, rede);
    ExecutaSql(QStringLiteral("delete from randomico"), rede);
  }
  if (!VerificaTabela(kv::estrutura::local(Conexoes), TabelaConfigMaquina, QStringLiteral("EnviarCaixaPapel")))
    Conexoes.CriaConfigMaq({NumeroDestaEstacao(), OpcoesEstacao});
  if (falta("recpag", "id_transacao_lojakelvor")) g.CriaRecPag(nullptr, rede);
  if (!falta("recpag", "recno") &&
      PegaValorSql(QStringLiteral("select count(*) from information_schema.statistics where table_schema=database() "
                                  "and table_name='recpag' and index_name in ('drevencimento','drepagamento')"),
                   rede) != u"12")
    g.IndexaRecPagDre(rede);
  // The indexes the locked reads of the product register go through.
  const auto semIndice = [&](const char* Tabela, const char* Indice) {
    return !falta(Tabela, "recno") &&
           PegaValorSql(QStringLiteral("select count(*) from information_schema.statistics where "
                                       "table_schema=database() and table_name='%1' and index_name='%2'")
                            .arg(QLatin1String(Tabela), QLatin1String(Indice)),
                        rede) == u"0";
  };
  if (semIndice("estoqueunidade", "estundbarras")) g.IndexaEstoqueUnidadeBarras(rede);
  if (semIndice("grademovimento", "id_grade")) g.IndexaGradeMovimentoCelula(rede);
  if (semIndice("atendcli", "atendcli_cliente")) g.IndexaAtendCliCliente(rede);
  if (semIndice("caixa", "CaixaOperadorDia")) g.IndexaCaixaOperadorDia(rede);
  if (semIndice("recpag", "RecPagGrupo")) g.IndexaRecPagGrupo(rede);
  // And the items' by product, which the average cost's locked reads go through.
  if (semIndice("dethst", "CodEmp") || semIndice("osdet", "CodEmp") || semIndice("osdethst", "CodEmp"))
    g.IndexaItensPorProduto(rede);
  // And the serials' by document and product, which a lowered line counts by.
  for (const char* t : {"seriecp", "serievn"})
    if (semIndice(t, "NumCod")) g.IndexaSeriaisDoItem(QLatin1String(t), rede);
  // And the assemblies' by sale line, which an item's deletion looks for under lock.
  if (semIndice("etmontagem", "id_vendadet")) g.IndexaEtMontagemItem(rede);
  // And the one the till's product list searches a description by.
  if (semIndice("estoque", "descricaoemp")) g.IndexaEstoqueDescricao(rede);
  if (falta("cliente", "id_lojakelvor")) g.CriaCliente(nullptr, rede);
  if (falta("empresa", "cfop_padrao_lojakelvor")) g.CriaEmpresa(nullptr, rede);
}

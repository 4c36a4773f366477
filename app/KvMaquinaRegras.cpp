#include "app/KvMaquinaRegras.h"

#include <QCoreApplication>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"

namespace {
void atencao(const QString& texto) {
  MostraMensagem(UsuarioLogado + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}
TZConnection* localMaquina() { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }

QString empresaDaConfiguracao(const QString& Tabela) {
  if (Tabela.isEmpty() || !VerificaTabela(localMaquina(), Tabela, QStringLiteral("recno"))) return QString();
  return kvschema::Valor(localMaquina(), QStringLiteral("select coalesce(empresalocal,'') from ") + Tabela +
                                             QStringLiteral(" order by recno limit 0,1"))
      .trimmed();
}

// A workstation sells under the company of its settings row: a row made now
// (a new number, or one for this run only) takes the company of the
// workstation it came from, else the shop's first company, so that nothing
// runs under an empty company.
void DaEmpresaAEstacao(const QString& Origem) {
  if (!empresaDaConfiguracao(TabelaConfigMaquina).isEmpty()) return;
  QString empresa = Origem.compare(TabelaConfigMaquina, Qt::CaseInsensitive) == 0 ? QString()
                                                                                  : empresaDaConfiguracao(Origem);
  if (empresa.isEmpty())
    empresa = kvschema::Valor(&KvDb->Rede, QStringLiteral("select descricao from empresa where descricao<>'' "
                                                          "order by id_empresa limit 0,1"))
                  .trimmed();
  if (empresa.isEmpty()) return;
  TZQuery q(localMaquina());
  q.SQL.SetText(QStringLiteral("update ") + TabelaConfigMaquina +
                QStringLiteral(" set empresalocal=:e where empresalocal is null or empresalocal=''"));
  q.ParamByName(QStringLiteral("e"))->SetAsString(empresa);
  q.ExecSQL();
}
}  // namespace

QString TituloEscolherMaquina(const QString& NumeroAtual) {
  return NumeroAtual.isEmpty()
             ? QStringLiteral(" Definir número da máquina [ Nenhum número atualmente ]")
             : QStringLiteral(" Definir número da máquina.  [ Atualmente = ") + NumeroAtual + QStringLiteral(" ]");
}

QStringList LetrasMaquina() {
  QStringList l;
  for (char c = 'a'; c <= 'z'; ++c) l << QString(QLatin1Char(c));
  return l;
}

QStringList NumerosMaquina() {
  QStringList l;
  for (char c = '0'; c <= '9'; ++c) l << QString(QLatin1Char(c));
  return l;
}

QStringList TabelasCarimbadas() {
  return {"transito",  "hstconta",      "movihst",
          "oshst",     "bens",          "bensdet",
          "dethst",    "produtos",      "matphst",
          "prochst",   "email",         "concluid",
          "andamhs",   "atendcli",      "producao",
          "prodhst",   "lembrete",      "lembreteHst",
          "posvenda",  "cozinha",       "radiog",
          "radioghst", "fotorad",       "fotoradhst",
          "radiogdt",  "radiogdthst",   "prodthst",
          "moviment",  "movdet",        "sindicatoprocesso",
          "Selecao",   "temerireceita", "grademovimento",
          "vendadet",  "osdet",         "os",
          "recpag",    "recpageco",     "sindicatodocumento",
          "venda",     "danfe",         "serie",
          "seriecp",   "serievn",       "ittrans",
          "matprima",  "processo",      "osdethst",
          "andamat"};
}

QStringList MaquinasAtivadas() {
  if (!VerificaTabela(&KvDb->Rede, QStringLiteral("maquinarede"), QStringLiteral("recno")) && GenericoDb)
    GenericoDb->CriaMaquinaRede(nullptr, &KvDb->Rede);
  QStringList linhas;
  for (const QStringList& l :
       kvschema::Linhas(&KvDb->Rede, QStringLiteral("select maquina,date_format(data,'%d/%m/%Y'),operador,recno,"
                                                    "numeroserie from maquinarede order by data desc")))
    linhas << l.join(u'|');
  return linhas;
}

ResultadoMaquina AtribuiNumeroMaquina(const QString& Letra, const QString& Digito,
                                      const std::function<void(const QString&)>& Aviso, bool SoNestaExecucao) {
  if (Letra.trimmed().isEmpty()) {
    atencao(QStringLiteral(", defina primeiro a letra da máquina !!!"));
    return ResultadoMaquina::FaltaLetra;
  }
  if (Digito.trimmed().isEmpty()) {
    atencao(QStringLiteral(", defina primeiro o número da máquina !!!"));
    return ResultadoMaquina::FaltaNumero;
  }
  const QString numero = Letra.trimmed().toLower() + Digito.trimmed();
  if (!NumeroMaquinaValido(numero)) {
    atencao(QStringLiteral(", o número da máquina deve ter dois caracteres, letras ou algarismos !!!"));
    return ResultadoMaquina::FaltaLetra;
  }
  const QStringList achada =
      kvschema::Linha(&KvDb->Rede, QStringLiteral("select recno,numeroserie,maquina from maquinarede where maquina=") +
                                       EntreAspas(numero));
  if (!achada.isEmpty() && achada.value(1) != IdentificacaoMicro) {
    atencao(QStringLiteral(", [") + numero + QStringLiteral("] já está em uso !!!"));
    return ResultadoMaquina::EmUso;
  }
  // A number that another running program holds on this database stays with it.
  // The number held before keeps its lock until the new one is registered: let
  // go first, another program could take it while the registration fails and
  // this workstation went on with its old number unlocked.
  const QString anterior = NumeroMaquina;
  const bool mesmaTrava = NomeTravaEstacao(KvDb->Rede.Database(), anterior) ==
                          NomeTravaEstacao(KvDb->Rede.Database(), numero);
  if (TravaEstacao(&KvDb->Rede, numero, QString()) == ResultadoTrava::EmUso) {
    atencao(QStringLiteral(", [") + numero + QStringLiteral("] já está em uso !!!"));
    return ResultadoMaquina::EmUso;
  }
  const QString data = DataSql(AgoraServidor().DataTexto);
  // The register is what keeps the number this machine's when it is not
  // running: a number it could not register is not assigned (assigned, another
  // machine would find it free and take it too), and the new number's lock is
  // let go.
  const bool registrou =
      !achada.isEmpty()
          ? ExecutaSql(QStringLiteral("update maquinarede set data= ") + data + QStringLiteral(",operador=") +
                   EntreAspas(UsuarioLogado) + QStringLiteral(" where recno=") + achada.value(0),
               nullptr, false)
          : ExecutaSql(QStringLiteral("insert into maquinarede (data, numeroserie, maquina, operador) VALUES (") +
                           data + QStringLiteral(", ") + EntreAspas(IdentificacaoMicro) + QStringLiteral(", ") +
                           EntreAspas(numero) + QStringLiteral(", ") + EntreAspas(UsuarioLogado) + u')',
                       nullptr, false);
  if (!registrou) {
    if (!mesmaTrava) LiberaTravaEstacao(&KvDb->Rede, numero);
    atencao(QStringLiteral(", não foi possível registrar a máquina [") + numero +
            QStringLiteral("] no banco de dados, o número não foi mudado !!!"));
    return ResultadoMaquina::Falhou;
  }
  if (!mesmaTrava) LiberaTravaEstacao(&KvDb->Rede, anterior);
  const QString origem = TabelaConfigMaquina;
  NumeroMaquina = numero;
  // The number is kept in maq, as its only row, and in the settings row; a
  // number for this run only leaves maq alone, so the program folder is still
  // known by its own number at its next start.
  if (!SoNestaExecucao) {
    ExecutaSqlLocal(QStringLiteral("drop table if exists maq"));
    if (GenericoDb) GenericoDb->CriaMaqDaEstacao(numero);
  }
  TabelaConfigMaquina = QStringLiteral("configgrl") + numero;
  TabelaOpcoesMaquina = QStringLiteral("cfgrlblob") + numero;
  if (!VerificaTabela(localMaquina(), TabelaConfigMaquina, QStringLiteral("recno"))) {
    Aviso(QStringLiteral("Criando estrutura da configuração..."));
    KvDb->CriaConfigMaq({NumeroMaquina, Variaveis->ConfigBaseLocal});
  }
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set numerocaixa=") +
                  EntreAspas(numero));
  Aviso(QStringLiteral("Aguarde um instante - 01/49"));
  CriaConfiguracaoMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  DaEmpresaAEstacao(origem);
  const QStringList tabelas = TabelasCarimbadas();
  for (int i = 0; i < tabelas.size(); ++i) {
    Aviso(QStringLiteral("Não Interrompa - ") + CompletaZeros(i, 2) + QStringLiteral("/49"));
    QCoreApplication::processEvents();
    ExecutaSql(QStringLiteral("update ") + tabelas[i] + QStringLiteral(" set maquina=") + EntreAspas(numero) +
                   QStringLiteral(" where maquina is null or maquina=''"),
               nullptr, false);
  }
  EstruturaTabelasMaq(*KvDb);
  EstruturaTabelasTmp(*KvDb, QStringLiteral("Escolher Máquina"));
  Aviso(QString());
  return ResultadoMaquina::Definido;
}

bool ExcluiMaquinaAtivada(const QString& Maquina, const QString& Recno) {
  if (Recno.isEmpty()) {
    atencao(QStringLiteral(", não existem dados para excluir !!!"));
    return false;
  }
  if (MostraMensagem(UsuarioLogado + QStringLiteral(", deseja excluir a máquina [") + Maquina + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return false;
  return ExecutaSql(QStringLiteral("delete from maquinarede where recno=") + EntreAspas(Recno), nullptr, false);
}

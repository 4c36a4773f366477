// This machine's MySQL server as the access layer sees it.
#include "db/UntFuncoesSql_ServidorLocal.h"

#include <QCoreApplication>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/KvMySqlRegras.h"
#include "db/KvServidorLocal.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"

namespace {

AberturaConfiguracaoMySql& abertura() {
  static AberturaConfiguracaoMySql a;
  return a;
}

// Connects; false with the server's text in *erro. root of this machine's server
// without a password given has the one of its install (made when the server was
// laid out, perhaps just now).
bool conecta(TZConnection& c, QString* erro) {
  const bool local = c.HostName() == u"127.0.0.1" || c.HostName() == u"localhost" || c.HostName().isEmpty();
  if (local && c.Password().isEmpty() && c.User().compare(QLatin1String("root"), Qt::CaseInsensitive) == 0)
    c.SetPassword(SenhaRootLocal());
  try {
    c.Connect();
    return true;
  } catch (const EDatabaseError& e) {
    *erro = e.Message();
    return false;
  }
}

void avisoServidorLocal(const QString& texto, const QString& titulo, TColor cor = clRed) {
  MostraMensagem(texto, titulo, QStringLiteral("OK"), 0, cor, 0, 0);
}

// What a start that failed adds to the final message.
QString detalheInicio(const ResultadoServidorLocal& r) {
  return r.detalhe.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + r.detalhe;
}

QString checklistRede(const QString& ip) {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("Não consigo Acessar o Servidor de Endereço IP = [") + ip +
         QStringLiteral("], para resolver este problema execute os seguintes passos:") + crlf + crlf +
         QStringLiteral(" 1 - Verifique se o Servidor ativo") + crlf +
         QStringLiteral(" 2 - Se estiver tente se logar outra vez na rede") + crlf +
         QStringLiteral(" 3 - Verifique se o Programa já foi ativado no Servidor") + crlf +
         QStringLiteral(" 4 - Verifique se FireWall bloqueando o acesso ao IP do servidor de dados ") + crlf +
         QStringLiteral(" 5 - Verifique o Service Pack do Windows XP ") + crlf +
         QStringLiteral(" 6 - Confirme se o IP do Servidor está Correto [") + ip + QStringLiteral("]") + crlf + crlf +
         QStringLiteral(" Este é um problema da sua rede local, se você quiser voltar a usar o sistema Local ") +
         QStringLiteral(
             " será necessário excluir redefinir os parâmetros de Configuração. Vou abrir a Tela de "
             "Configuração se ") +
         QStringLiteral(
             " você não sabe executar tal operação click em (não) caso você seja administrador do Sistema "
             "click em (Sim)");
}

}  // namespace

void AtivaSqlClient(const QString& Apelido) {
  TKvDb& db = kv::sql::modulo();
  const QString banco = NomeBancoPrograma();

  // 1. The connections.
  const bool estacao = !IpDoServidor.trimmed().isEmpty() && IpDoServidor.trimmed() != IpDesteMicro.trimmed();
  db.Tmp.SetDatabase(banco + QStringLiteral("tmp"));
  db.Local.SetDatabase(banco);
  for (TZConnection* c : {&db.Tmp, &db.Local}) {
    c->SetUser(UsuarioLocal);
    c->SetPassword(SenhaLocal);
  }
  db.Rede.SetDatabase(banco);
  if (estacao) {
    db.Rede.SetUser(PrimeiroPreenchido(UsuarioRede, QStringLiteral("root")));
    db.Rede.SetPassword(SenhaRede);
  } else {
    for (TZConnection* c : {&db.Tmp, &db.Local, &db.Rede}) db.ApontaServidorLocal(*c);
    db.Rede.SetUser(UsuarioLocal);
    db.Rede.SetPassword(SenhaLocal);
  }

  // 2. This machine's server answers.
  QString erro;
  if (conecta(db.Local, &erro)) return;

  // 3. It does not: start it and try again.
  avisoServidorLocal(QStringLiteral("MySql Retornou :") + erro, QStringLiteral("Atenção (A1) !!!"));
  ResultadoServidorLocal inicio;
  const bool nuvem = !ChaveHalvani.isEmpty();
  if (!db.Rede.Password().isEmpty()) {
    db.Local.SetUser(UsuarioLocal);
    db.Local.SetPassword(SenhaLocal);
    if (conecta(db.Local, &erro)) return;
    avisoServidorLocal(QStringLiteral("MySql Retornou :") + erro, QStringLiteral("Atenção (A2) !!!"));
    db.Local.SetUser(QStringLiteral("root"));
    db.Local.SetPassword(QString());
    if (!nuvem) inicio = IniciaServidorLocal(&db);
    if (conecta(db.Local, &erro)) return;
    avisoServidorLocal(QStringLiteral("MySql Retornou :") + erro, QStringLiteral("Atenção (A3) !!!"));
    if (!nuvem) inicio = IniciaServidorLocal(&db);
    if (conecta(db.Local, &erro)) return;
    avisoServidorLocal(Apelido + QStringLiteral(", ") + erro + detalheInicio(inicio),
                       QStringLiteral("Atenção (A4) !!!"));
    Abort();
  }
  inicio = IniciaServidorLocal(&db);
  if (conecta(db.Local, &erro)) return;
  avisoServidorLocal(QStringLiteral("(AtivaSqlClient) ") + erro, QStringLiteral("Atenção (A5) !!!"));
  inicio = IniciaServidorLocal(&db);
  if (conecta(db.Local, &erro)) return;
  if (inicio.estado == EstadoServidorLocal::ProgramaAusente) {
    const QString programa = PrimeiroPreenchido(ProgramaServidorLocal(), QStringLiteral("mariadbd"));
    avisoServidorLocal(Apelido + QStringLiteral(", não encontrei o Programa ") + programa +
                           QStringLiteral(" , para Ativar o ") +
                           QStringLiteral("MY-SQL é necessário que você faça a Instalação do ") +
                           QStringLiteral("Sistema nesta Máquina, para o ser Instalado o My-Sql, ") +
                           QStringLiteral("por favor verifique e Reentre !!!") + detalheInicio(inicio),
                       QStringLiteral("Atenção (03) !!!"));
  } else {
    // The program is there: what kept the server from answering is told instead.
    avisoServidorLocal(Apelido + QStringLiteral(", ") + erro + detalheInicio(inicio),
                       QStringLiteral("Atenção (03) !!!"));
  }
  Abort();
}

void AtivaSqlRede(const QString& Apelido) {
  if (IpDoServidor.isEmpty()) return;
  TKvDb& db = kv::sql::modulo();
  // The address may carry the server's port.
  db.CargaHostTramul();
  db.Rede.SetDatabase(NomeBancoPrograma());
  if (db.Rede.Password().isEmpty()) db.Rede.SetUser(QStringLiteral("root"));
  QString erro;
  if (conecta(db.Rede, &erro)) {
    db.Rede.Disconnect();
    return;
  }
  if (TituloAbertura.contains(QLatin1String("FTP"))) {
    avisoServidorLocal(Apelido + QStringLiteral(", ") + erro, QStringLiteral("Atenção (02U) !!!"));
    db.FecharModulo();
  }
  avisoServidorLocal(Apelido + QStringLiteral(", ") + erro, QStringLiteral("Atenção (02H) !!!"));
  const QString resposta =
      MostraMensagem(checklistRede(IpDoServidor.trimmed()), QStringLiteral("Erro de Acesso a Rede (01) !!!"),
                     QStringLiteral("?"), 0, clYellow, 0, 0);
  if (resposta != QLatin1String("SIM")) db.FecharModulo();
  AbreConfiguracaoMySql(Apelido, QStringLiteral("EDICAO"));
  Abort();
}

QString UnidadeExisteMysql() { return QString(); }

void ReinstalaMySql(const QString& Apelido) {
  TKvDb& db = kv::sql::modulo();
  // 1-2. The server's version; without an answer the server is started.
  TZConnection* conexao = ChaveHalvani.isEmpty() ? &db.Local : &db.Rede;
  const bool respondeu = !PegaInformacaoBanco(conexao, QStringLiteral("versao")).isEmpty();
  if (!respondeu) {
    const ResultadoServidorLocal inicio = IniciaServidorLocal(&db);
    // 3. A server that answers is left alone. 4. One that does not is laid out
    // again when it cannot run on its data; its programs missing are told.
    if (PegaInformacaoBanco(conexao, QStringLiteral("versao")).isEmpty()) {
      if (inicio.estado == EstadoServidorLocal::ProgramaAusente) {
        const QString programa =
            ProgramaServidorLocal().isEmpty() ? QStringLiteral("mariadbd") : QStringLiteral("mariadb-install-db");
        avisoServidorLocal(QStringLiteral("Não consegui ativar o MySql e não encontrei o programa ") + programa +
                               QStringLiteral(" para proceder a reinstalação verifique !!!"),
                           QStringLiteral("Atenção"), clYellow);
      } else if (inicio.estado == EstadoServidorLocal::ServidorEncerrou && ChaveHalvani.isEmpty()) {
        const QString guardada = InstalarMySql5(&db, true);
        if (!guardada.isEmpty()) {
          IniciaServidorLocal(&db);
          avisoServidorLocal(QStringLiteral("Não consegui ativar o MySql com a pasta de dados ") +
                                 CaminhosDoServidorLocal().dados + QStringLiteral(", ela foi guardada em ") + guardada +
                                 QStringLiteral(" e o MySql foi reinstalado com uma pasta de dados nova !!!") +
                                 detalheInicio(inicio),
                             QStringLiteral("Atenção"), clYellow);
        }
      }
    }
  }

  // 5. The databases.
  const QString banco = NomeBancoPrograma();
  db.Tmp.SetDatabase(banco + QStringLiteral("tmp"));
  db.Local.SetDatabase(banco);
  db.Rede.SetDatabase(banco);

  // 6. The location dialog and this machine's connections.
  const QString titulo = QCoreApplication::applicationName();
  if (!titulo.contains(QStringLiteral("Relatório")) && !titulo.contains(QLatin1String("FTP"))) {
    try {
      AbreConfiguracaoMySql(Apelido, QStringLiteral("CRIACAO"));
    } catch (const kv::EProgramaEncerrado&) {
      throw;
    } catch (...) {
    }
  }
  AtivaSqlClient(Apelido);

  // 7. After a server that did not answer, the settings again.
  if (!respondeu) {
    db.CarregaSenha();
    AtivaSqlRede(Apelido);
  }

  // 8. The work database; without the passwords when they do not serve.
  QString erro;
  if (!conecta(db.Tmp, &erro)) {
    for (TZConnection* c : {&db.Tmp, &db.zComparador, &db.zCriar, &db.ArqCaptura}) c->SetPassword(QString());
    db.Local.SetPassword(SenhaLocal);
    db.Tmp.Connect();
  }

  // 9. The shop database, with room for the pictures its rows carry (a larger
  // limit the server has already is kept).
  db.Rede.Disconnect();
  db.Rede.Connect();
  ExecutaSql(QStringLiteral("set global max_allowed_packet=greatest(@@global.max_allowed_packet, 1048576)"), &db.Rede);
}

void DefineAberturaConfiguracaoMySql(AberturaConfiguracaoMySql Abertura) { abertura() = std::move(Abertura); }

void AbreConfiguracaoMySql(const QString& Apelido, const QString& Modo) {
  if (abertura()) {
    abertura()(Apelido, Modo);
    return;
  }
  bool existe = false;
  PreparaConfigMySql(&existe);
  if (!MostraConfigMySql(Modo, existe)) ConectaConfigMySql(Apelido);
}

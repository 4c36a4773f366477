#include "db/KvConnect.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QTimeZone>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "app/core/MarcaExecucao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FusoDaLoja.h"
#include "db/KvServidorLocal.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesGenericas_Log.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvErroRede.h"
#include "platform/KvRelogioLoja.h"

TKvDb* KvDb = nullptr;

QString ArquivoChaveCredenciais() { return CaminhoPrograma(QStringLiteral("\\kvsql.chave")); }

namespace {

// The lines of a text file of the program folder; empty when it is missing.
QStringList linhasArquivo(const QString& caminho, bool* existe) {
  QFile f(caminho);
  *existe = f.open(QIODevice::ReadOnly | QIODevice::Text);
  QStringList r;
  if (!*existe) return r;
  QTextStream in(&f);
  while (!in.atEnd()) r << in.readLine();
  return r;
}

// A server address "host" or "host:port" split in its parts (port 0 when none).
void separaPorta(const QString& endereco, QString* host, int* porta) {
  static const QRegularExpression comPorta(QStringLiteral(R"(^(.*\S)\s*:\s*(\d{1,5})\s*$)"));
  const auto m = comPorta.match(endereco);
  if (m.hasMatch() && !m.captured(1).contains(u':')) {
    *host = m.captured(1);
    *porta = m.captured(2).toInt();
  } else {
    *host = endereco;
    *porta = 0;
  }
}

// A stored value of the credentials file, clear; *ok false when it is protected
// but does not decrypt (a damaged file, or a key file that is not the one it was
// written under).
QString valorProtegido(const QString& valor, bool* ok) {
  return TiraEspacos(DesprotegeTexto(TiraEspacos(valor), ArquivoChaveCredenciais(), ok));
}

// The log's writer while this module is the program's: a row its caller gave no
// user, company, module or database is the program's logged user's, company's and
// module's, on the shop database.
void gravaLogDoPrograma(const AutorLog& Autor, const QString& Operacao, const QString& Detalhe) {
  if (!KvDb) return;
  AutorLog autor = Autor;
  autor.Usuario = PrimeiroPreenchido(Autor.Usuario, UsuarioDoLog(ApelidoLogado));
  autor.Empresa = PrimeiroPreenchido(Autor.Empresa, EmpresaLogada);
  autor.Modulo = PrimeiroPreenchido(Autor.Modulo, ModuloEmExecucao());
  if (!autor.Rede) autor.Rede = &KvDb->Rede;
  GravaLogBanco(autor, Operacao, Detalhe);
}

// The value after the first ":" of a labelled credentials line, clear.
QString valorCredencial(const QString& linha, bool* ok) {
  return valorProtegido(linha.mid(linha.indexOf(u':') + 1).left(200), ok);
}

}  // namespace

namespace kv::sql {

TKvDb& modulo() {
  if (!KvDb) throw EKvErro(QStringLiteral("O módulo de conexões não foi criado."));
  return *KvDb;
}

}  // namespace kv::sql

TKvDb::TKvDb() {
  for (TZConnection* c : {&Tmp, &SoLocal, &Local}) {
    ApontaServidorLocal(*c);
    c->SetUser(QStringLiteral("root"));
  }
  ApontaServidorLocal(ArqCaptura);
  ArqCaptura.SetDatabase(QStringLiteral("captura"));
  ArqCaptura.SetUser(QStringLiteral("root"));
  ArqCaptura.SetReadOnly(true);
  Rede.AfterConnect = [this](TZConnection* s) { RedeAfterConnect(s); };
  // The workstation's lock went with the old link: this module's Rede takes it again.
  Rede.AfterReconnect = [this](TZConnection*) { RetomaTravaEstacao(&Rede, NumeroMaquina); };
  Net.AfterConnect = [this](TZConnection* s) { RedeAfterConnect(s); };
  if (!KvDb) {
    KvDb = this;
    DefineGravadorLog(&gravaLogDoPrograma);
    // A network failure's technical text goes to the activity log; the user reads it in Portuguese.
    kv::DefineRegistroErroRede([](const QString& Detalhe) { GravaLog(QStringLiteral("Erro de rede"), Detalhe); });
    DefineAvisoEmpresaLogada([this] { AjustaFusoHorario(); });
    DefineRelogioDaLoja([this] { return RelogioDaLoja(&Rede); });
    AjustaFusoHorario();
  }
}

TKvDb::~TKvDb() {
  DataModuleDestroy();
  if (KvDb == this) {
    KvDb = nullptr;
    DefineGravadorLog(nullptr);
    kv::DefineRegistroErroRede({});
    DefineAvisoEmpresaLogada({});
    DefineRelogioDaLoja({});
  }
}

void TKvDb::AjustaFusoHorario() {
  fusoAjustado_ = Rede.Connected();
  const QTimeZone fuso = FusoDaLoja(&Rede, EmpresaLogada);
  for (TZConnection* c : {&Halvani, &zCriar, &zComparador, &zReplicacao, &ArqCaptura, &ConexaoQuastro, &Tmp, &SoNuvem,
                          &SoLocal, &Local, &Rede, &Google, &Cliente, &Net})
    c->SetFusoHorario(fuso);
}

void TKvDb::DefineOperador(const QString& Apelido) {
  for (TZConnection* c : {&Halvani, &zCriar, &zComparador, &zReplicacao, &ArqCaptura, &ConexaoQuastro, &Tmp, &SoNuvem,
                          &SoLocal, &Local, &Rede, &Google, &Cliente, &Net})
    c->SetOperador(Apelido);
}

void TKvDb::apontaLocal(TZConnection& c, const QString& banco, const QString& usuario, const QString& senha) {
  c.SetDatabase(banco);
  c.SetUser(usuario);
  c.SetPassword(senha);
  ApontaServidorLocal(c);
}

void TKvDb::ApontaServidorLocal(TZConnection& c) const {
  c.SetHostName(QStringLiteral("127.0.0.1"));
  c.SetPort(PortaServidorLocal());
}

void TKvDb::CarregaSenha() {
  const QString banco = NomeBancoPrograma();
  const QString bancoTmp = banco.trimmed() + QStringLiteral("tmp");

  // 1. The server line (and the local server's port).
  bool existe = false;
  const QStringList servidor = linhasArquivo(CaminhoPrograma(QStringLiteral("\\kelvor.ini")), &existe);
  // A file of settings only ("PORTA=3371" written before the first start) names
  // no server: its lines are never taken for an address.
  const QString linha = NomeiaServidor(servidor.value(0)) ? servidor.value(0) : QString();
  portaLocal_ = PortaDasLinhas(servidor);
  if (existe && !linha.isEmpty()) {
    if (linha.contains(QLatin1String("SERVIDOR IP"))) {
      IpDoServidor = IpDesteMicro;
    } else if (linha.contains(QLatin1String("IPSERVIDOR"))) {
      const int local = linha.indexOf(QLatin1String("IPLOCAL"));
      IpDoServidor = (local < 0 ? linha.mid(16) : linha.mid(16, local - 16)).trimmed();
    } else if (linha.contains(QLatin1String("LOCAL IP"))) {
      IpDoServidor.clear();
    } else {
      IpDoServidor = linha;
    }
  }
  QString hostServidor;
  int portaServidor = 0;
  separaPorta(IpDoServidor, &hostServidor, &portaServidor);

  // 2. The role.
  if (hostServidor.trimmed() == IpDesteMicro.trimmed() || hostServidor.trimmed().isEmpty() ||
      linha.contains(QLatin1String("LOCAL IP"))) {
    IpDoServidor.clear();
    hostServidor.clear();
    FuncaoRede = QStringLiteral("SERVIDOR");
  } else {
    FuncaoRede = QStringLiteral("ESTACAO");
  }

  // 3. Login defaults.
  QString senha;
  UsuarioRede = UsuarioLocal;
  SenhaRede.clear();

  // 4. Credentials. A value that does not decrypt stays empty, as before, but is
  // told now and logged once the shared database can take the row.
  const QStringList credenciais = linhasArquivo(CaminhoPrograma(QStringLiteral("\\kvsql.ini")), &existe);
  avisoCredenciais_.clear();
  if (existe) {
    const QString primeira = credenciais.value(0);
    bool senhaOk = true, usuarioOk = true;
    if (!primeira.contains(QLatin1String("senha"))) {
      senha = valorProtegido(primeira, &senhaOk);
    } else {
      senha = valorCredencial(primeira, &senhaOk);
      const QString usuario = credenciais.size() > 1 ? valorCredencial(credenciais[1], &usuarioOk) : QString();
      UsuarioRede = PrimeiroPreenchido(usuario, QStringLiteral("root"));
      // A blank user falls back to "root" here as well: an empty login cannot
      // reach this machine's server.
      if (FuncaoRede == QLatin1String("SERVIDOR")) {
        UsuarioLocal = UsuarioRede;
        SenhaLocal = senha;
      }
    }
    SenhaRede = senha;
    if (!senhaOk || !usuarioOk) avisaCredenciaisDanificadas(senhaOk, usuarioOk);
  }

  if (FuncaoRede == QLatin1String("ESTACAO")) {
    // 5. Workstation: the shared database on the server, the local ones on this
    // machine with root and no password.
    Rede.Disconnect();
    Rede.SetDatabase(banco);
    Rede.SetHostName(hostServidor);
    Rede.SetPort(portaServidor > 0 ? portaServidor : 3306);
    Rede.SetUser(UsuarioRede);
    Rede.SetPassword(senha);
    for (TZConnection* c : {&Local, &zCriar}) apontaLocal(*c, banco, QStringLiteral("root"), QString());
    apontaLocal(Tmp, bancoTmp, QStringLiteral("root"), QString());
    AplicaSenhaRootLocal();
    try {
      Rede.Connect();
    } catch (const std::exception& e) {
      Rede.Disconnect();
      const QString ip = IpDoServidor.trimmed();
      MostraMensagem(
          QStringLiteral("Não consigo Acessar o Servidor de Endereço IP = [") + ip + QStringLiteral("]\r\n") +
              QStringLiteral("[com a menssagem ") + QString::fromUtf8(e.what()) + QStringLiteral("],\r\n") +
              QStringLiteral(" para resolver este problema execute os seguintes passos:\r\n\r\n") +
              QStringLiteral(" 1 - Verifique se o Servidor está ativo\r\n") +
              QStringLiteral(" 2 - Se estiver tente se logar outra vez na rede\r\n") +
              QStringLiteral(" 3 - Confirme se o IP do Servidor está Correto [") + ip + QStringLiteral("]\r\n\r\n") +
              QStringLiteral(" 4 - Você deve Instalar e executar o Sistema Primeiro no Servidor."),
          QStringLiteral("Erro de Acesso a Rede (02K)!!!"), QStringLiteral("OK"), 0, clYellow, 0, 600);
      FecharModulo();
    }
    return;
  }

  // 6. Server or single machine: every connection reaches this machine's server
  // with the same login; nothing is connected here.
  apontaLocal(ArqCaptura, ArqCaptura.Database(), UsuarioLocal, senha);
  apontaLocal(Rede, banco, UsuarioLocal, senha);
  for (TZConnection* c : {&Local, &zComparador, &zCriar}) apontaLocal(*c, banco, UsuarioLocal, senha);
  apontaLocal(Tmp, bancoTmp, UsuarioLocal, senha);
  AplicaSenhaRootLocal();
  registraCredenciaisDanificadas();
}

void TKvDb::AplicaSenhaRootLocal() {
  const QString senha = SenhaRootLocal();
  if (senha.isEmpty()) return;
  auto root = [](const QString& u) { return u.compare(QLatin1String("root"), Qt::CaseInsensitive) == 0; };
  for (TZConnection* c : {&Tmp, &SoLocal, &Local, &Rede, &zCriar, &zComparador, &ArqCaptura}) {
    const bool local = c->HostName() == u"127.0.0.1" || c->HostName() == u"localhost";
    if (local && root(c->User())) c->SetPassword(senha);
  }
  if (root(UsuarioLocal)) SenhaLocal = senha;
}

void TKvDb::avisaCredenciaisDanificadas(bool senhaOk, bool usuarioOk) {
  QStringList valores;
  if (!senhaOk) valores << QStringLiteral("\"senha\"");
  if (!usuarioOk) valores << QStringLiteral("\"usuario\"");
  avisoCredenciais_ = QStringLiteral("O arquivo de credenciais kvsql.ini está danificado: não foi possível decifrar ") +
                      (valores.size() > 1 ? QStringLiteral("os valores ") : QStringLiteral("o valor ")) +
                      valores.join(QStringLiteral(" e ")) + u'.';
  MostraMensagem(avisoCredenciais_ + QStringLiteral("\r\nO acesso ao banco de dados segue sem ") +
                     (valores.size() > 1 ? QStringLiteral("eles") : QStringLiteral("ele")) +
                     QStringLiteral(". Configure de novo o acesso ao banco de dados."),
                 QStringLiteral("Arquivo de credenciais danificado"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

void TKvDb::registraCredenciaisDanificadas() {
  if (avisoCredenciais_.isEmpty() || KvDb != this || !Rede.Connected()) return;
  GravaLog(QStringLiteral("Credenciais danificadas"), std::exchange(avisoCredenciais_, QString()));
}

void TKvDb::RedeAfterConnect(TZConnection* Sender) {
  // The clock is read on Rede itself; a reconnect inside that read must not read
  // it again.
  if (atualizandoRelogio_) return;
  atualizandoRelogio_ = true;
  try {
    AtualizaDataHoraServidor(&Rede);
  } catch (...) {
    atualizandoRelogio_ = false;
    throw;
  }
  atualizandoRelogio_ = false;
  // The company's state is read once Rede answers; a later link keeps the zone.
  if (Sender == &Rede && !fusoAjustado_ && KvDb == this) AjustaFusoHorario();
  registraCredenciaisDanificadas();
}

void TKvDb::FecharModulo() {
  // Also reached once a user is in (the database settings ask for a restart):
  // an end on purpose, which the next start must not take for a crash.
  ApagaMarcaExecucaoPropria(NumeroMaquina);
  kv::encerraPrograma(QStringLiteral("FecharModulo"));
}

void TKvDb::DataModuleDestroy() {
  for (TZConnection* c : {&Halvani, &ConexaoQuastro, &Tmp, &Google, &SoNuvem, &zCriar, &zComparador, &SoLocal, &Local,
                          &Rede, &Cliente, &Net}) {
    try {
      c->Disconnect();
    } catch (...) {
    }
  }
}

void TKvDb::CargaHostTramul() {
  // The server's address may carry its port ("host:port").
  QString host;
  int porta = 0;
  separaPorta(IpDoServidor, &host, &porta);
  Rede.SetHostName(host);
  Rede.SetPort(porta > 0 ? porta : 3306);
}


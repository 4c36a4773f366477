#include "db/KvMySqlRegras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/KvServidorLocal.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "db/UntFuncoesSql_ServidorLocal.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvGravaArquivo.h"

namespace {

QString arquivoServidor() { return CaminhoPrograma(QStringLiteral("\\kelvor.ini")); }

// Writes the lines, each ended by a line feed, in place of the file's contents;
// the old file stays whole until the new one is complete.
bool gravaLinhas(const QString& caminho, const QStringList& linhas, bool privado, QString* erro) {
  QByteArray dados;
  for (const QString& l : linhas) dados += l.toUtf8() + '\n';
  return GravaArquivoInteiro(caminho, dados, erro, privado);
}

// Whether the shop's server answers at the address with the login typed (root
// when none). Rede is left disconnected: it only tests.
bool servidorResponde(const DadosConfigMySql& d) {
  TKvDb& db = kv::sql::modulo();
  TZConnection& rede = db.Rede;
  rede.Disconnect();
  db.CargaHostTramul();
  rede.SetDatabase(NomeBancoPrograma());
  rede.SetUser(PrimeiroPreenchido(d.login.trimmed(), QStringLiteral("root")).trimmed());
  rede.SetPassword(d.senha);
  // An address nobody answers must not hold the screen for minutes.
  const int limite = rede.ConnectTimeout();
  rede.SetConnectTimeout(10);
  bool ok = true;
  try {
    rede.Connect();
  } catch (const EDatabaseError&) {
    ok = false;
  }
  rede.SetConnectTimeout(limite);
  rede.Disconnect();
  return ok;
}

QString checklistServidor(const QString& endereco) {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("Não consigo Acessar o Servidor de Endereço IP = [") + endereco +
         QStringLiteral("], para resolver este problema execute os seguintes passos:") + crlf + crlf +
         QStringLiteral(" 1 - Verifique se o Servidor está ativo") + crlf +
         QStringLiteral(" 2 - Se estiver tente se logar outra vez na rede") + crlf +
         QStringLiteral(" 3 - Confirme se o IP do Servidor está Correto [") + endereco + QStringLiteral("]") + crlf +
         crlf + QStringLiteral(" 4 - Você deve Instalar e executar o Sistema Primeiro no Servidor.");
}

void aviso(const QString& texto, const QString& titulo, TColor cor) {
  MostraMensagem(texto, titulo, QStringLiteral("OK"), 0, cor, 0, 0);
}

}  // namespace

EstadoConfigMySql PreparaConfigMySql(bool* ArquivoExiste) {
  EstadoConfigMySql e;
  PegaNomeMaquina();
  e.nomeMicro = NomeComputador;
  e.ipLocal = IpDesteMicro;
  IpDoServidor.clear();
  bool existe = false;
  const QString linha = LinhaServidorKelvorIni(&existe);
  if (ArquivoExiste) *ArquivoExiste = existe;
  if (!existe) return e;
  if (linha.contains(QLatin1String("SERVIDOR IP"))) {
    e.usaRede = true;
    e.mostraEsteMicroServidor = true;
    IpDoServidor = e.ipLocal.trimmed();
  } else if (linha.contains(QLatin1String("IPSERVIDOR"))) {
    e.usaRede = true;
    e.esteMicroServidor = false;
    e.mostraEsteMicroServidor = true;
    e.mostraEnderecoIp = true;
    // The address field itself stays empty: saving again asks for it.
    const int local = linha.indexOf(QLatin1String("IPLOCAL"));
    IpDoServidor = (local < 0 ? linha.mid(16) : linha.mid(16, local - 16)).trimmed();
  }
  if (IpDoServidor.trimmed() == e.ipLocal.trimmed() || linha.contains(QLatin1String("LOCAL IP"))) {
    IpDoServidor.clear();
    FuncaoRede = QStringLiteral("SERVIDOR");
  }
  return e;
}

bool MostraConfigMySql(const QString& Modo, bool ArquivoExiste) {
  return !ArquivoExiste || Modo == QLatin1String("EDICAO");
}

void ConectaConfigMySql(const QString& Apelido) {
  kv::sql::modulo().CarregaSenha();
  AtivaSqlRede(Apelido);
}

EstadoConfigMySql UsaRedeMudou(EstadoConfigMySql e, bool Sim) {
  e.usaRede = Sim;
  if (Sim) {
    e.mostraEsteMicroServidor = true;
    // "Não" left in EsteMicroServidor by an earlier "Não" here asks for the
    // address at once, or the line of a workstation would be saved without it.
    e.mostraEnderecoIp = !e.esteMicroServidor;
    e.foco = EstadoConfigMySql::Foco::EsteMicroServidor;
  } else {
    e.esteMicroServidor = false;
    e.mostraEsteMicroServidor = false;
    e.mostraEnderecoIp = false;
    e.foco = EstadoConfigMySql::Foco::Nenhum;
    IpDoServidor.clear();
  }
  return e;
}

EstadoConfigMySql EsteMicroServidorMudou(EstadoConfigMySql e, bool Sim) {
  e.esteMicroServidor = Sim;
  e.mostraEnderecoIp = !Sim;
  e.foco = Sim ? EstadoConfigMySql::Foco::Nenhum : EstadoConfigMySql::Foco::IpServidor;
  if (Sim) IpDoServidor.clear();
  return e;
}

QString LinhaConfigMySql(bool UsaRede, bool EsteMicroServidor, const QString& Endereco, const QString& IpLocal) {
  if (!UsaRede) return QStringLiteral("LOCAL IP");
  if (EsteMicroServidor) return QStringLiteral("SERVIDOR IP") + Endereco;
  return QStringLiteral("REDE IPSERVIDOR=") + Endereco + QStringLiteral("  IPLOCAL=") + IpLocal;
}

bool GravaLinhaServidor(const QString& Linha, QString* Erro) {
  QStringList linhas;
  QFile f(arquivoServidor());
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&f);
    while (!in.atEnd()) linhas << in.readLine();
  }
  // The server line is the first; a file that starts with settings (the NFC-e
  // section, a "PORTA=" line written before the first start) gets it in front,
  // and a blank first line is taken by it.
  if (!linhas.isEmpty() && linhas[0].trimmed().isEmpty()) linhas[0] = Linha;
  else if (linhas.isEmpty() || !NomeiaServidor(linhas[0])) linhas.prepend(Linha);
  else linhas[0] = Linha;
  return gravaLinhas(arquivoServidor(), linhas, false, Erro);
}

bool GravaCredenciais(const QString& Login, const QString& Senha, QString* Erro) {
  QStringList linhas;
  try {
    linhas << QStringLiteral("senha:") + ProtegeTexto(Senha, ArquivoChaveCredenciais())
           << QStringLiteral("usuario:") + ProtegeTexto(Login, ArquivoChaveCredenciais());
  } catch (const EKvErro& e) {
    if (Erro) *Erro = e.mensagem();
    return false;
  }
  return gravaLinhas(CaminhoPrograma(QStringLiteral("\\kvsql.ini")), linhas, true, Erro);
}

DesfechoConfigMySql GravaConfigMySql(const QString& Apelido, const DadosConfigMySql& d) {
  TKvDb& db = kv::sql::modulo();
  IpDoServidor = d.ipServidor.trimmed();
  if (d.ipServidorVisivel && IpDoServidor.isEmpty()) {
    aviso(QStringLiteral("É Necessário colocar o Endereço IP do Servidor !!!"), QStringLiteral("Atenção"), clRed);
    return DesfechoConfigMySql::FocaIpServidor;
  }
  if (!IpDoServidor.isEmpty() && !servidorResponde(d)) {
    MostraMensagem(checklistServidor(IpDoServidor), QStringLiteral("Erro de Acesso a Rede (02M)!!!"),
                   QStringLiteral("OK"), 0, clYellow, 0, 600);
    return DesfechoConfigMySql::FocaIpServidor;
  }

  QString erro;
  if (!GravaLinhaServidor(LinhaConfigMySql(d.usaRede, d.esteMicroServidor, IpDoServidor, d.ipLocal), &erro)) {
    aviso(QStringLiteral("Não foi possível gravar o arquivo kelvor.ini: ") + erro, QStringLiteral("Atenção"), clRed);
    return DesfechoConfigMySql::FocaIpServidor;
  }
  if (d.usaRede && d.esteMicroServidor) IpDoServidor = d.ipLocal;
  const bool arquivoExiste = QFileInfo::exists(arquivoServidor());

  const QString login = d.login.trimmed();
  if (!login.isEmpty()) {
    if (d.senha.isEmpty()) {
      MostraMensagem(Apelido + QStringLiteral(", a senha nao pode ficar em Branco !!!"),
                     QStringLiteral("Muita Atenção"), QStringLiteral("?"), 0, clYellow, 0, 0);
      return DesfechoConfigMySql::FocaSenha;
    }
    // The database is on this machine when the address field is hidden.
    const bool bancoLocal = !d.ipServidorVisivel;
    // root stays without a password and for this machine only; the shop's login
    // is another.
    if (bancoLocal && login.compare(QLatin1String("root"), Qt::CaseInsensitive) == 0) {
      aviso(Apelido + QStringLiteral(", o login root é reservado ao MySql deste micro, escolha outro login !!!"),
            QStringLiteral("Muita Atenção"), clYellow);
      return DesfechoConfigMySql::FocaLogin;
    }
    if (MostraMensagem(Apelido + QStringLiteral(" - Tem certeza que quer colocar senha no seu Banco de Dados, o "
                                                "Sistema desligará Automaticamente ao final da Tarefa ?"),
                       QStringLiteral("Muita Atenção"), QStringLiteral("?"), 0, clYellow, 0,
                       0) == QLatin1String("SIM")) {
      if (bancoLocal) {
        if (!d.usaRede || d.esteMicroServidor) {
          MostraAlerta(QStringLiteral("Grant"));
          const bool concedido = ConcedeLogin(&db, login, d.senha, &erro);
          MostraAlerta(QString());
          // A login the server does not know would lock the program out at its
          // next start: nothing is saved.
          if (!concedido) {
            aviso(QStringLiteral("MySql Retornou :") + erro, QStringLiteral("Atenção"), clRed);
            return DesfechoConfigMySql::FocaLogin;
          }
        }
      }
      if (!GravaCredenciais(login, d.senha, &erro)) {
        aviso(QStringLiteral("Não foi possível gravar o arquivo kvsql.ini: ") + erro, QStringLiteral("Atenção"), clRed);
        return DesfechoConfigMySql::FocaLogin;
      }
      // The shop's secrets stay readable with the new login, here and at the
      // workstations that use it (only where this session reads them now).
      if (db.Rede.Connected()) {
        try {
          AcrescentaLoginChaveLoja(&db.Rede, login, d.senha);
        } catch (const std::exception& e) {
          GravaLog(QStringLiteral("Chave da loja"), QString::fromUtf8(e.what()));
        }
      }
      if (bancoLocal) {
        // The server starts again, when next needed, with the new settings.
        MostraAlerta(QStringLiteral("Stop no Banco de Dados"));
        ParaServidorLocal();
        MostraAlerta(QString());
      }
      aviso(QStringLiteral("O sistema será desligado em seguida pode executa-lo outra vez !!!"),
            QStringLiteral("Atenção"), clRed);
      db.FecharModulo();
    }
  }
  if (arquivoExiste && !Apelido.isEmpty()) {
    aviso(Apelido + QStringLiteral(", Será necessário reiniciar o sistema !!!"), QStringLiteral("Atenção"), clYellow);
    db.FecharModulo();
  }
  return DesfechoConfigMySql::Fechar;
}

QString InstalarMySql5(TKvDb* Modulo, bool Forca) {
  MostraAlerta(QStringLiteral("Verificando MySql"));
  const QString guardada = Forca ? GuardaDadosServidorLocal() : QString();
  // A failure shows when the server is started; the installation goes on.
  InicializaDadosServidorLocal(Modulo);
  const QString dados = CaminhosDoServidorLocal().dados;
  const QString banco = NomeBancoPrograma();
  QDir().mkpath(dados + u'/' + banco);
  QDir().mkpath(dados + u'/' + banco + QStringLiteral("tmp"));
  AssentaTabelasPrograma();
  MostraAlerta(QString());
  return guardada;
}

#include "db/TravaEstacao.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

std::function<bool()>& escolha() {
  static std::function<bool()> e;
  return e;
}

// The first column of a select with the lock's name as its one parameter.
QString uma(const QString& Sql, const QString& Nome, TZConnection* Conexao) {
  TZQuery q(Conexao);
  q.SQL.SetText(Sql);
  kv::sql::falhaInjetada(Sql);
  q.ParamByName(QStringLiteral("nome"))->SetAsString(Nome);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

QString nome(const QString& Numero, TZConnection* Conexao) {
  return NomeTravaEstacao(Conexao->Database(), Numero.trimmed());
}

}  // namespace

QString NomeTravaEstacao(const QString& Banco, const QString& Numero) {
  const QString prefixo = QStringLiteral("kelvor-maq-");
  QString banco = Banco.toLower();
  if (prefixo.size() + banco.size() + 1 + Numero.size() > 64)
    banco = QString::fromLatin1(QCryptographicHash::hash(banco.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
  return prefixo + banco + u'-' + Numero.toLower();
}

ResultadoTrava TravaEstacao(TZConnection* Rede, const QString& Numero, const QString& Anterior) {
  if (!Rede || Numero.trimmed().isEmpty()) return ResultadoTrava::SemServidor;
  QString erro;
  const ResultadoTrava r = TravaEstacaoNaConexao(Rede, Numero, &erro);
  if (r == ResultadoTrava::SemServidor) GravaLog(QStringLiteral("Trava Máquina"), erro);
  if (r == ResultadoTrava::Obtida && !Anterior.trimmed().isEmpty() && nome(Anterior, Rede) != nome(Numero, Rede)) {
    try {
      uma(QStringLiteral("select release_lock(:nome)"), nome(Anterior, Rede), Rede);
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Trava Máquina"), e.Message());
    }
  }
  return r;
}

ResultadoTrava TravaEstacaoNaConexao(TZConnection* Conexao, const QString& Numero, QString* Erro) {
  if (Erro) Erro->clear();
  if (!Conexao || Numero.trimmed().isEmpty()) {
    if (Erro) *Erro = QStringLiteral("sem conexão com o banco de dados ou sem número de máquina");
    return ResultadoTrava::SemServidor;
  }
  try {
    const QString novo = nome(Numero, Conexao);
    // A lock this connection holds already is taken once more by get_lock; one
    // hold is enough.
    if (uma(QStringLiteral("select coalesce(is_used_lock(:nome)=connection_id(),0)"), novo, Conexao) == u"1")
      return ResultadoTrava::Obtida;
    // get_lock answers null on an error of the server: the lock was not asked for.
    const QString r = uma(QStringLiteral("select coalesce(get_lock(:nome,0),-1)"), novo, Conexao);
    if (r == u"1") return ResultadoTrava::Obtida;
    if (r == u"0") return ResultadoTrava::EmUso;
    if (Erro) *Erro = QStringLiteral("o servidor não atendeu ao pedido da trava");
    return ResultadoTrava::SemServidor;
  } catch (const EDatabaseError& e) {
    if (Erro) *Erro = e.Message();
    return ResultadoTrava::SemServidor;
  }
}

void LiberaTravaEstacao(TZConnection* Rede, const QString& Numero) {
  if (!Rede || Numero.trimmed().isEmpty()) return;
  try {
    uma(QStringLiteral("select if(is_used_lock(:nome)=connection_id(),release_lock(:nome),0)"), nome(Numero, Rede),
        Rede);
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Trava Máquina"), e.Message());
  }
}

bool EstacaoAbertaEmOutroPrograma(TZConnection* Rede, const QString& Numero) {
  if (!Rede || Numero.trimmed().isEmpty()) return false;
  try {
    const QStringList dono = uma(QStringLiteral("select concat(coalesce(is_used_lock(:nome),''),'|',connection_id())"),
                                 nome(Numero, Rede), Rede)
                                 .split(u'|');
    return !dono.value(0).isEmpty() && dono.value(0) != dono.value(1);
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Trava Máquina"), e.Message());
    return false;
  }
}

void RetomaTravaEstacao(TZConnection* Rede, const QString& Numero) {
  if (TravaEstacao(Rede, Numero) == ResultadoTrava::EmUso)
    GravaLog(QStringLiteral("Trava Máquina"), QStringLiteral("A máquina [") + Numero +
                                                  QStringLiteral("] foi aberta por outro programa enquanto a conexão "
                                                                 "com o banco de dados estava perdida"));
}

void DefineEscolhaMaquina(std::function<bool()> Escolhe) { escolha() = std::move(Escolhe); }

bool EscolhaMaquinaInstalada() { return static_cast<bool>(escolha()); }

bool EscolheNumeroMaquina() { return escolha() && escolha()(); }

namespace {

// Who holds a lock of the server, as its process list tells.
enum class DonoTravaEstacao {
  Livre,      // nobody: it can be taken
  Encerrado,  // its connection was killed: the server is undoing its work
  Ocupado,    // its connection is running a statement
  Ativo       // its connection is idle: a program that is running
};

DonoTravaEstacao donoDaTrava(TZConnection* Rede, const QString& Nome) {
  const QString dono = uma(QStringLiteral("select coalesce(is_used_lock(:nome),'')"), Nome, Rede);
  if (dono.isEmpty()) return DonoTravaEstacao::Livre;
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select command from information_schema.processlist where id=:id"));
  q.ParamByName(QStringLiteral("id"))->SetAsString(dono);
  q.Open();
  // A holder not in the list is one this login may not see (a connection
  // frees its locks as it ends): taken for a running program.
  if (q.IsEmpty()) return DonoTravaEstacao::Ativo;
  const QString comando = q.Fields(0)->AsString();
  if (comando.compare(u"Killed", Qt::CaseInsensitive) == 0) return DonoTravaEstacao::Encerrado;
  if (comando.compare(u"Sleep", Qt::CaseInsensitive) == 0) return DonoTravaEstacao::Ativo;
  return DonoTravaEstacao::Ocupado;
}

// How long the start waits on a holder that is running a statement before it
// takes it for a program at work, and on one the server is still undoing.
constexpr qint64 EsperaOcupadoMs = 30000;
constexpr qint64 EsperaEncerradoMs = 10 * 60 * 1000;

// The number is held by a connection: when that connection is gone (a program
// killed while the server undoes what it left half-done), waits with a notice
// until the server lets the lock go and takes it; true when taken. False at
// once for a program that is running (its connection idle), or after a while
// for one whose connection stays at work.
bool esperaTravaDeProgramaEncerrado(TZConnection* Rede, const QString& Numero) {
  const QString nome = NomeTravaEstacao(Rede->Database(), Numero.trimmed());
  QElapsedTimer espera;
  espera.start();
  bool avisou = false;
  bool encerrado = false;
  for (;;) {
    DonoTravaEstacao dono = DonoTravaEstacao::Ativo;
    try {
      dono = donoDaTrava(Rede, nome);
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Trava Máquina"), e.Message());
      break;
    }
    if (dono == DonoTravaEstacao::Ativo) break;
    if (dono == DonoTravaEstacao::Ocupado && !encerrado && espera.elapsed() > EsperaOcupadoMs) break;
    if (espera.elapsed() > EsperaEncerradoMs) break;
    encerrado = encerrado || dono == DonoTravaEstacao::Encerrado;
    if (!avisou) {
      avisou = true;
      MostraAlerta(QStringLiteral("A máquina [") + Numero +
                   (dono == DonoTravaEstacao::Ocupado
                        ? QStringLiteral("] está presa por uma conexão ocupada: aguardando para saber se o programa "
                                         "que a usa ainda está aberto...")
                        : QStringLiteral("] ainda está presa pela conexão de um programa que foi encerrado: "
                                         "aguardando o servidor desfazer o que ele deixou pela metade...")));
    }
    // Waits on the lock itself for a second at a time.
    QString r;
    try {
      r = uma(QStringLiteral("select coalesce(get_lock(:nome,1),-1)"), nome, Rede);
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Trava Máquina"), e.Message());
      break;
    }
    if (r == u"1") {
      MostraAlerta(QString());
      GravaLog(QStringLiteral("Trava Máquina"),
               QStringLiteral("A máquina [") + Numero +
                   QStringLiteral("] estava presa pela conexão de um programa encerrado; liberada depois de %1 s")
                       .arg(espera.elapsed() / 1000));
      return true;
    }
  }
  if (avisou) MostraAlerta(QString());
  return false;
}

}  // namespace

bool GaranteEstacaoUnica(TZConnection* Rede, const std::function<QString()>& Numero) {
  for (;;) {
    const QString numero = Numero();
    if (TravaEstacao(Rede, numero) != ResultadoTrava::EmUso) return true;
    if (esperaTravaDeProgramaEncerrado(Rede, numero)) return true;
    const QString texto = QStringLiteral("A máquina [") + numero +
                          QStringLiteral("] já está aberta em outro programa neste banco de dados. Cada número de "
                                         "máquina só pode estar aberto uma vez, pois a venda em andamento fica nas "
                                         "tabelas dessa máquina.");
    if (!escolha()) {
      MostraMensagem(texto + QStringLiteral(" O programa será fechado !!!"), QStringLiteral("Máquina em uso"),
                     QStringLiteral("OK"), 0, clRed, 0, 0);
      return false;
    }
    if (MostraMensagem(texto + QStringLiteral(" Deseja escolher outro número de máquina só para esta execução ? (Não "
                                              "fecha o programa)"),
                       QStringLiteral("Máquina em uso"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
      return false;
    escolha()();
  }
}

#include "db/TravaEstacao.h"

#include <QCryptographicHash>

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
QString uma(const QString& Sql, const QString& Nome, TZConnection* Conexao = nullptr) {
  TZQuery q(Conexao ? Conexao : &KvDb->Rede);
  q.SQL.SetText(Sql);
  kv::sql::falhaInjetada(Sql);
  q.ParamByName(QStringLiteral("nome"))->SetAsString(Nome);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

QString nome(const QString& Numero, TZConnection* Conexao = nullptr) {
  return NomeTravaEstacao((Conexao ? Conexao : &KvDb->Rede)->Database(), Numero.trimmed());
}

}  // namespace

QString NomeTravaEstacao(const QString& Banco, const QString& Numero) {
  const QString prefixo = QStringLiteral("kelvor-maq-");
  QString banco = Banco.toLower();
  if (prefixo.size() + banco.size() + 1 + Numero.size() > 64)
    banco = QString::fromLatin1(QCryptographicHash::hash(banco.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
  return prefixo + banco + u'-' + Numero.toLower();
}

ResultadoTrava TravaEstacao(const QString& Numero, const QString& Anterior) {
  if (!KvDb || Numero.trimmed().isEmpty()) return ResultadoTrava::SemServidor;
  QString erro;
  const ResultadoTrava r = TravaEstacaoNaConexao(&KvDb->Rede, Numero, &erro);
  if (r == ResultadoTrava::SemServidor) GravaLog(QStringLiteral("Trava Máquina"), erro);
  if (r == ResultadoTrava::Obtida && !Anterior.trimmed().isEmpty() && nome(Anterior) != nome(Numero)) {
    try {
      uma(QStringLiteral("select release_lock(:nome)"), nome(Anterior));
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

bool EstacaoAbertaEmOutroPrograma(const QString& Numero) {
  if (!KvDb || Numero.trimmed().isEmpty()) return false;
  try {
    const QStringList dono =
        uma(QStringLiteral("select concat(coalesce(is_used_lock(:nome),''),'|',connection_id())"), nome(Numero))
            .split(u'|');
    return !dono.value(0).isEmpty() && dono.value(0) != dono.value(1);
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Trava Máquina"), e.Message());
    return false;
  }
}

void RetomaTravaEstacao() {
  if (TravaEstacao(NumeroMaquina) == ResultadoTrava::EmUso)
    GravaLog(QStringLiteral("Trava Máquina"), QStringLiteral("A máquina [") + NumeroMaquina +
                                                  QStringLiteral("] foi aberta por outro programa enquanto a conexão "
                                                                 "com o banco de dados estava perdida"));
}

void DefineEscolhaMaquina(std::function<bool()> Escolhe) { escolha() = std::move(Escolhe); }

bool EscolhaMaquinaInstalada() { return static_cast<bool>(escolha()); }

bool EscolheNumeroMaquina() { return escolha() && escolha()(); }

bool GaranteEstacaoUnica() {
  for (;;) {
    if (TravaEstacao(NumeroMaquina) != ResultadoTrava::EmUso) return true;
    const QString texto = QStringLiteral("A máquina [") + NumeroMaquina +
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

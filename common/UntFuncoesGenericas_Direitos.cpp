/*
 * Tells whether a user holds a right, whether an option is switched on in the database, and which
 * dollar rate applies to a day. Both TemDireito forms ask the session they are given and share one
 * refusal message. The list of the logged user's rights is a single static that
 * DefineDireitosDoLogado replaces whole. ConfigRedeAtiva and ValorDolarDia keep nothing between
 * calls, and the second consults the first before it looks for a rate.
 */
#include "common/UntFuncoesGenericas_Direitos.h"

#include <QRegularExpression>

#include "app/core/SessaoCaixa.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"

namespace {

// Returns false whether or not the message is shown, so both TemDireito forms can return its
// result directly.
bool recusaDireito(const QString& Apelido, bool Mostra) {
  if (Mostra)
    MostraMensagem(Apelido + QStringLiteral(" você não tem direito a usar essa função, consulte ") +
                       QStringLiteral("o administrador de direitos do sistema."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

// DireitosDoLogado hands out a reference to this very list: a caller that holds on to it sees the
// contents change at the next DefineDireitosDoLogado.
QStringList& direitosDoLogado() {
  static QStringList direitos;
  return direitos;
}

}  // namespace

const QStringList& DireitosDoLogado() { return direitosDoLogado(); }
void DefineDireitosDoLogado(const QStringList& Direitos) { direitosDoLogado() = Direitos; }

bool TemDireito(const SessaoPrograma& Sessao, const QString& Chave, bool Mostra) {
  if (Sessao.TemDireito(Chave)) return true;
  return recusaDireito(Sessao.Apelido(), Mostra);
}

bool TemDireito(const SessaoCaixa& Sessao, const QString& Chave, bool Mostra) {
  if (Sessao.Config.TemDireito(Chave)) return true;
  return recusaDireito(Sessao.Apelido(), Mostra);
}

bool ConfigRedeAtiva(const QString& Chave, const QString& Empresa, TZConnection* Conexao) {
  if (!Conexao) return false;
  // The key names a column: only a plain name may travel into the statement.
  if (!Empresa.isEmpty() && !QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(Chave).hasMatch())
    return false;
  // Without a company the key is a quoted value; with one it is a column name, which cannot be
  // quoted as a value, so the pattern test above applies only to that case.
  const QString sql = Empresa.isEmpty()
                          ? QString(QStringLiteral("select status from  cfblob where nome=") + EntreAspas(Chave))
                          : QString(QStringLiteral("select ") + Chave +
                                    QStringLiteral(" from empresa where descricao=") + EntreAspas(Empresa));
  TZQuery q(Conexao);
  bool ligada = false;
  if (AbreConsulta(&q, Conexao, sql)) {
    q.First();
    ligada = !q.Eof() && q.Fields(0)->AsString() == u"T";
  }
  q.Close();
  return ligada;
}

double ValorDolarDia(TZConnection* Rede, const QString& Apelido, const QString& Data, const QString& Mostra) {
  if (!Rede || ConfigRedeAtiva(QStringLiteral("converterdolar"), QString(), Rede)) return 1;
  TZQuery q(Rede);
  const bool achou = AbreTabelaSql(&q, Rede, QStringLiteral("dolar"), QStringLiteral("data"), DataSqlSemAspas(Data),
                                   QStringLiteral("valor"));
  // Zero stands both for no row and for a row without a rate, so both reach the message below,
  // where achou picks the wording.
  const double valor = achou ? q.FieldByName(QStringLiteral("valor"))->AsFloat() : 0;
  q.Close();
  if (valor > 0) return valor;
  if (Mostra == u"S")
    MostraMensagem(Apelido +
                       (achou ? QStringLiteral(" data sem valor do dolar na ")
                              : QStringLiteral(" data [") + Data + QStringLiteral("] não encontrada na ")) +
                       QStringLiteral("tabela de dolar, assumido valor 1 para o dolar do dia !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return 1;
}

#include "common/UntFuncoesGenericas_Direitos.h"

#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"

namespace {

bool recusaDireito(const QString& Apelido, bool Mostra) {
  if (Mostra)
    MostraMensagem(Apelido + QStringLiteral(" você não tem direito a usar essa função, consulte ") +
                       QStringLiteral("o administrador de direitos do sistema."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

QStringList& direitosDoLogado() {
  static QStringList direitos;
  return direitos;
}

}  // namespace

const QStringList& DireitosDoLogado() { return direitosDoLogado(); }
void DefineDireitosDoLogado(const QStringList& Direitos) { direitosDoLogado() = Direitos; }

bool TemDireito(const QString& Chave, bool Mostra) {
  if (DireitosDoLogado().contains(Chave.toLower())) return true;
  return recusaDireito(ApelidoLogado, Mostra);
}

bool TemDireito(const SessaoCaixa& Sessao, const QString& Chave, bool Mostra) {
  if (Sessao.Config.TemDireito(Chave)) return true;
  return recusaDireito(Sessao.Apelido(), Mostra);
}

bool ConfigLocalAtiva(const QString& Chave) { return Variaveis->ListaConfigLocal.contains(Chave.toLower()); }

bool ConfigRedeAtiva(const QString& Chave, const QString& Empresa, TZConnection* Conexao) {
  if (!KvDb && !Conexao) return false;
  TZConnection* c = Conexao ? Conexao : &KvDb->Rede;
  // The key names a column: only a plain name may travel into the statement.
  if (!Empresa.isEmpty() && !QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(Chave).hasMatch())
    return false;
  const QString sql = Empresa.isEmpty()
                          ? QString(QStringLiteral("select status from  cfblob where nome=") + EntreAspas(Chave))
                          : QString(QStringLiteral("select ") + Chave +
                                    QStringLiteral(" from empresa where descricao=") + EntreAspas(Empresa));
  TZQuery q(c);
  bool ligada = false;
  if (AbreConsulta(&q, c, sql)) {
    q.First();
    ligada = !q.Eof() && q.Fields(0)->AsString() == u"T";
  }
  q.Close();
  return ligada;
}

double ValorDolarDia(const QString& Data, const QString& Mostra) {
  if (ConfigRedeAtiva(QStringLiteral("converterdolar"))) return 1;
  TZQuery q(&KvDb->Rede);
  const bool achou = AbreTabelaSql(&q, &KvDb->Rede, QStringLiteral("dolar"), QStringLiteral("data"),
                                   DataSqlSemAspas(Data), QStringLiteral("valor"));
  const double valor = achou ? q.FieldByName(QStringLiteral("valor"))->AsFloat() : 0;
  q.Close();
  if (valor > 0) return valor;
  if (Mostra == u"S")
    MostraMensagem(ApelidoLogado +
                       (achou ? QStringLiteral(" data sem valor do dolar na ")
                              : QStringLiteral(" data [") + Data + QStringLiteral("] não encontrada na ")) +
                       QStringLiteral("tabela de dolar, assumido valor 1 para o dolar do dia !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return 1;
}

int PosicaoMarca(const QString& Texto) { return int(Variaveis->CbMarca.indexOf(Texto)); }

bool AdicionaMarca(const QString& Texto) {
  Variaveis->CbMarca << Texto;
  return true;
}

bool RemoveMarca(const QString& Texto) {
  if (Texto == u"e") Variaveis->CbMarca.clear();
  else Variaveis->CbMarca.removeOne(Texto);
  return true;
}

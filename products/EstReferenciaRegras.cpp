#include "products/EstReferenciaRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"

namespace {

bool existeReferencia(TZConnection* Rede, const QString& Sql) { return !PegaValorSql(Sql, Rede).isEmpty(); }

}  // namespace

QString SqlReferencias(const QString& Recno) {
  return QStringLiteral("select * from estoquereferencia where id_estoque=") + EntreAspas(Recno) +
         QStringLiteral(" order by codigobarra");
}

QString TituloReferencias(const QString& Descricao) { return QStringLiteral(" Referência associada a ") + Descricao; }

QString RecusaReferencia(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Recno, QString* Tipo) {
  const QString& Usuario = Sessao.Apelido();
  if (Tipo) *Tipo = QStringLiteral("ERRO");
  const QString codigo = Codigo.trimmed();
  if (codigo.isEmpty()) return Usuario + QStringLiteral(", código não pode ficar em branco !!!");
  const QString valor = EntreAspas(codigo);
  if (existeReferencia(Sessao.Rede, QStringLiteral("select recno from estoque where codigo=") + valor +
                       QStringLiteral(" limit 0,1")))
    return Usuario + QStringLiteral(", código já existe no cadastro de estoque impossivel incluir !!!");
  if (existeReferencia(Sessao.Rede, QStringLiteral("select recno from estoque where codigofornecedor=") + valor +
                       QStringLiteral(" limit 0,1")))
    return Usuario + QStringLiteral(", já existe um código de fornecedor cadastrado no estoque impossivel incluir !!!");
  QString outra = QStringLiteral("select recno from estoquereferencia where codigobarra=") + valor;
  if (!Recno.trimmed().isEmpty()) outra += QStringLiteral(" and recno<>") + EntreAspas(Recno.trimmed());
  if (existeReferencia(Sessao.Rede, outra + QStringLiteral(" limit 0,1"))) {
    if (Tipo) *Tipo = QStringLiteral("OK");
    return Usuario + QStringLiteral(", código já existe !!!");
  }
  return QString();
}

QString PerguntaExcluirReferencia(const QString& Usuario, const QString& Codigo) {
  return Usuario + QStringLiteral(", deseja excluir [") + Codigo + QStringLiteral("] ?");
}

#include "products/EstReferenciaRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "products/EstBarras.h"

namespace {

}  // namespace

QString SqlReferencias(const QString& Recno) {
  return QStringLiteral("select * from estoquereferencia where id_estoque=") + EntreAspas(Recno) +
         QStringLiteral(" order by codigobarra");
}

QString TituloReferencias(const QString& Descricao) { return QStringLiteral(" Referência associada a ") + Descricao; }

namespace {

// The refusal of a filled reference: any product's code or barcode, another
// reference, a grid cell or related unit of the reference's own company.
QString referenciaEmUso(TZConnection* Rede, const QString& Usuario, const QString& Codigo, const QString& Recno,
                        const QString& IdEstoque, QString* Tipo, bool Trava) {
  if (Tipo) *Tipo = QStringLiteral("ERRO");
  // Inside the posting the product's row is read under a shared lock: one
  // another workstation deleted since the window opened (a product with no
  // reference may be deleted) takes no reference, which would name no product;
  // a delete under way is waited for, or waits and then finds this reference.
  if (Trava) {
    TZQuery produto(Rede);
    AbreConsultaParametros(&produto, Rede, QStringLiteral("select recno from estoque where recno=:r lock in share mode"),
                           {{QStringLiteral("r"), IdEstoque.toLongLong()}});
    if (produto.IsEmpty())
      return Usuario + QStringLiteral(", o produto desta referência foi excluído em outra estação: nada foi gravado !!!");
  }
  const QString empresa =
      PegaValorSql(QStringLiteral("select empresa from estoque where recno=") + EntreAspas(IdEstoque), Rede);
  const BarrasEmUso uso = ProcuraBarras(Rede, Codigo, empresa, {LugarBarras::Referencia, Recno.trimmed().toLongLong()},
                                        {LugarBarras::Codigo, LugarBarras::Fornecedor, LugarBarras::Referencia,
                                         LugarBarras::Grade, LugarBarras::Unidade},
                                        Trava);
  if (!uso) return QString();
  const QString produto = uso.Empresa + u' ' + uso.Codigo;
  switch (uso.Lugar) {
    case LugarBarras::Codigo:
      return Usuario + QStringLiteral(", código já existe no cadastro de estoque impossivel incluir !!!");
    case LugarBarras::Fornecedor:
      return Usuario + QStringLiteral(", já existe um código de fornecedor cadastrado no estoque impossivel incluir !!!");
    case LugarBarras::Referencia:
      if (Tipo) *Tipo = QStringLiteral("OK");
      return Usuario + QStringLiteral(", código já existe !!!");
    case LugarBarras::Grade:
      return Usuario + QStringLiteral(", código já existe na grade do produto [") + produto +
             QStringLiteral("] impossivel incluir !!!");
    case LugarBarras::Unidade:
      return Usuario + QStringLiteral(", código já existe na unidade relacionada do produto [") + produto +
             QStringLiteral("] impossivel incluir !!!");
  }
  return QString();
}

}  // namespace

QString RecusaReferencia(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Recno,
                         const QString& IdEstoque, QString* Tipo) {
  const QString& Usuario = Sessao.Apelido();
  if (Tipo) *Tipo = QStringLiteral("ERRO");
  const QString codigo = Codigo.trimmed();
  if (codigo.isEmpty()) return Usuario + QStringLiteral(", código não pode ficar em branco !!!");
  return referenciaEmUso(Sessao.Rede, Usuario, codigo, Recno, IdEstoque, Tipo, false);
}

QString GravaReferencia(const SessaoPrograma& Sessao, TZQuery* Referencia, QString* Tipo) {
  const auto campo = [Referencia](const char* Nome) {
    return Referencia->FieldByName(QString::fromLatin1(Nome))->AsString();
  };
  const QString codigo = campo("codigobarra").trimmed(), recno = campo("recno"), idEstoque = campo("id_estoque");
  GravacaoConferida gravada;
  try {
    // Before the posting on the session's database; inside it on the
    // connection that writes the row.
    gravada = GravaLinhaConferida(Sessao.Apelido(), Referencia, QStringLiteral("estoquereferencia"), [&](bool Trava) {
      return Trava ? referenciaEmUso(Referencia->Connection(), Sessao.Apelido(), codigo, recno, idEstoque, Tipo, true)
                   : RecusaReferencia(Sessao, codigo, recno, idEstoque, Tipo);
    });
  } catch (const EDatabaseError& e) {
    if (Tipo) *Tipo = QStringLiteral("ERRO");
    return Sessao.Apelido() + QStringLiteral(", não foi possível gravar a referência !!!\r\n") + e.Message();
  }
  if (gravada.Recusa.isEmpty()) ReabreNaLinha(Referencia, gravada.Recno);
  return gravada.Recusa;
}

QString PerguntaExcluirReferencia(const QString& Usuario, const QString& Codigo) {
  return Usuario + QStringLiteral(", deseja excluir [") + Codigo + QStringLiteral("] ?");
}

#include "app/KvEmpresaRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/UntFuncoesEstoque.h"

QStringList EmpresasDaEscolha() {
  QStringList l;
  for (const QString& e : Variaveis->EmpresaVisivel)
    if (!e.isEmpty() && !l.contains(e)) l << e;
  l.sort();
  return l;
}

QString TrocaEmpresaDocumento(const QString& EmpresaDocumento, const QString& EmpresaEscolhida, const QString& Numero,
                              const QString& TabelaCabecalho, const QString& TabelaDetalhe) {
  TZConnection* rede = &KvDb->Rede;
  const QString cabecalho = NomeSqlSeguro(TabelaCabecalho);
  const QString detalhe = NomeSqlSeguro(TabelaDetalhe);
  const QString doDocumento = QStringLiteral(" where empresa=") + EntreAspas(EmpresaDocumento) +
                              QStringLiteral(" and numero=") + EntreAspas(Numero);
  const QString recno = kvschema::Valor(rede, QStringLiteral("select recno from ") + cabecalho + doDocumento);
  const QList<QStringList> itens =
      kvschema::Linhas(rede, QStringLiteral("select recno,codigo,qtde,tipo,coalesce(empresabaixa,'') from ") + detalhe +
                                 doDocumento + QStringLiteral(" order by recno"));
  for (const QStringList& i : itens) {
    const QString existe = kvschema::Valor(rede, QStringLiteral("select recno from estoque where empresa=") +
                                                     EntreAspas(EmpresaEscolhida) + QStringLiteral(" and codigo=") +
                                                     EntreAspas(i.value(1)) + QStringLiteral(" limit 0,1"));
    if (existe.isEmpty())
      return UsuarioLogado + QStringLiteral(" não foi encontrado o ítem [") + i.value(1) +
             QStringLiteral("] na empresa [") + EmpresaEscolhida + QStringLiteral("] ") +
             QStringLiteral(
                 "não vai ser possível trocar para esta empresa até que o ítem seja incluído no cadastro "
                 "de estoque para essa empresa !!!");
  }
  // The stock and both updates are stored whole or not at all.
  ExecutaLancamento([&] {
    for (const QStringList& i : itens) {
      if (!i.value(4).isEmpty()) continue;  // its stock came from another company
      const double qtde = i.value(2).toDouble();
      const QString tipo = i.value(3);
      const bool saida = !tipo.isEmpty() && TiposSaidaEstoque.contains(tipo);
      MovimentaSaldoEstoque(QString(), EmpresaDocumento, QStringLiteral("codigo"), i.value(1), qtde, tipo,
                            saida ? QStringLiteral("+") : QStringLiteral("-"));
      MovimentaSaldoEstoque(QString(), EmpresaEscolhida, QStringLiteral("codigo"), i.value(1), qtde, tipo,
                            saida ? QStringLiteral("-") : QStringLiteral("+"));
    }
    ExecutaSql(QStringLiteral("update ") + detalhe + QStringLiteral(" set Empresa=") + EntreAspas(EmpresaEscolhida) +
                   QStringLiteral(" where Empresa=") + EntreAspas(EmpresaDocumento) + QStringLiteral(" and Numero=") +
                   EntreAspas(Numero),
               rede);
    if (!recno.isEmpty())
      ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set Empresa=") +
                     EntreAspas(EmpresaEscolhida) + QStringLiteral(" where recno=") + EntreAspas(recno),
                 rede);
  });
  return QString();
}

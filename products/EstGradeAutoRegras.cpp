#include "products/EstGradeAutoRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace {

using kvrede::rede;

// The first column of every row of Sql.
QStringList coluna(const QString& Sql) {
  TZQuery c;
  QStringList r;
  if (!AbreConsulta(&c, rede(), Sql)) return r;
  for (c.First(); !c.Eof(); c.Next()) r << c.Fields(0)->AsString();
  c.Close();
  return r;
}

// The key of a value of a dimension (empty when the value is gone).
QString chave(int Dimensao, const QString& Valor) {
  const QString t = Dimensao == 1 ? QStringLiteral("gradedesc1") : QStringLiteral("gradedesc2");
  return PegaValorSql(QStringLiteral("select recno from ") + t + QStringLiteral(" where ") + t + u'=' +
                          EntreAspas(Valor) + QStringLiteral(" order by recno limit 0,1"),
                      rede());
}

}  // namespace

QString CodigoCelulaGrade(const QString& CodigoProduto, const QString& Chave1, const QString& Chave2) {
  return LimpaTexto(CodigoProduto, 6, false, u'0') + LimpaTexto(Chave1, 3, false, u'0') +
         LimpaTexto(Chave2, 3, false, u'0');
}

QStringList ValoresGrade(int Dimensao) {
  const QString t = Dimensao == 1 ? QStringLiteral("gradedesc1") : QStringLiteral("gradedesc2");
  return coluna(QStringLiteral("select distinct ") + t + QStringLiteral(" from ") + t + QStringLiteral(" order by ") +
                t);
}

int CriarGradeAuto(const QList<ProdutoGradeAuto>& Produtos, const QStringList& Valores1, const QStringList& Valores2,
                   const std::function<void(int)>& Progresso) {
  // The keys of the chosen values (or of every row), read once.
  QList<QPair<QString, QString>> pares;
  if (Valores1.isEmpty() || Valores2.isEmpty()) {
    const QStringList k1 = coluna(QStringLiteral("select recno from gradedesc1 order by recno"));
    const QStringList k2 = coluna(QStringLiteral("select recno from gradedesc2 order by recno"));
    for (const QString& a : k1)
      for (const QString& b : k2) pares.append({a, b});
  } else {
    QStringList k2;
    for (const QString& v : Valores2) k2 << chave(2, v);
    for (const QString& v : Valores1) {
      const QString a = chave(1, v);
      for (const QString& b : k2) pares.append({a, b});
    }
  }
  int escritas = 0;
  ExecutaLancamento([&] {
    escritas = 0;
    for (const ProdutoGradeAuto& p : Produtos)
      ExecutaSqlLancamento(QStringLiteral("delete from grade where id_estoque=:id"),
                           {{QStringLiteral("id"), p.Recno.toLongLong()}});
    int feitos = 0;
    for (const ProdutoGradeAuto& p : Produtos) {
      for (const auto& [a, b] : pares) {
        QString codigo = CodigoCelulaGrade(p.Codigo, a, b);
        const QString outro = PegaValorSql(
            QStringLiteral("select grade.recno from grade inner join estoque on estoque.recno=grade.id_estoque and "
                           "estoque.empresa=") +
                EntreAspas(p.Empresa) + QStringLiteral(" where grade.codigofornecedor=") + EntreAspas(codigo) +
                QStringLiteral(" limit 0,1"),
            rede());
        if (!outro.isEmpty()) codigo.clear();
        ExecutaSqlLancamento(QStringLiteral("insert into grade (id_estoque,codigofornecedor,id_gradedesc1,id_gradedesc2) "
                                            "values (:id,:codigo,:d1,:d2)"),
                             {{QStringLiteral("id"), p.Recno.toLongLong()},
                              {QStringLiteral("codigo"), codigo},
                              {QStringLiteral("d1"), a.isEmpty() ? QVariant() : QVariant(a.toLongLong())},
                              {QStringLiteral("d2"), b.isEmpty() ? QVariant() : QVariant(b.toLongLong())}});
        ++escritas;
      }
      if (Progresso) Progresso(++feitos);
    }
  });
  return escritas;
}

QString PerguntaGradeEscolhida(const QString& Usuario) {
  return Usuario + QStringLiteral(", será apagado o arquivo de grade associado aos itens selecionados na tela de estoque"
                                  " e criado um novo com as combinações possivéis dos arquivos GRADEDESC1 e GRADEDESC2, "
                                  "para cada item em foco deseja continuar?");
}

QString PerguntaGradeTodas(const QString& Usuario) {
  return Usuario + QStringLiteral(", será realizado a criação de todas as combinações possivéis de grade pelo fato de não "
                                  "ter utilizado a combinação manual, deseja continuar?");
}

QString SemValoresGradeTexto(const QString& Usuario) {
  return Usuario +
         QStringLiteral(", precisa criar as combinações de cores e tamanhos para que possa ser usada esta função!");
}

QString GradeCriadaTexto(const QString& Usuario) { return Usuario + QStringLiteral(", criado grade com sucesso!"); }

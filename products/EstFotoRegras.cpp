#include "products/EstFotoRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

QString SqlFotoProduto(const QString& Recno) {
  return QStringLiteral("select recno,empresa,precovenda,fotoproduto,localfotoproduto,codigo,descricao,unidade,"
                        "codigofornecedor,saldo,codimgtablet,Foto_lojakelvor,imgtablet from estoque where recno=") +
         EntreAspas(Recno);
}

QString SqlLojaProduto(const QString& Recno) {
  return QStringLiteral("select recno,destaque_lojakelvor,novo_lojakelvor,ativo_lojakelvor,atualizado_lojakelvor,"
                        "id_lojakelvor,descricao_lojakelvor,unidade,Foto_lojakelvor from estoque where recno=") +
         EntreAspas(Recno);
}

QString RecusaAbaFoto(const QString& Apelido, bool Tablet) {
  return Apelido + (Tablet ? QStringLiteral(", Necessário Incluir ou Gravar o registro antes acessar essa aba !!!")
                           : QStringLiteral(", Necessário Incluir ou Gravar o Registro antes Acessar essa Aba !!!"));
}

QString CaminhoFotoCapturada(const QString& CaminhoFoto, const QString& PastaPrograma, const QString& Empresa,
                             const QString& Codigo) {
  const QString base = CaminhoFoto.isEmpty() ? PastaPrograma + QStringLiteral("\\foto\\") : CaminhoFoto;
  // The file's own name: a company or code holding a folder mark or another
  // character no file name takes never leads the picture out of its folder.
  QString nome = Empresa + Codigo;
  for (QChar& c : nome)
    if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = u'_';
  nome.replace(QStringLiteral(".."), QStringLiteral("__"));
  return base + nome + QStringLiteral(".jpg");
}

CamposLoja MudancaAtivoLoja(bool Sim, qint64 IdLoja) {
  if (!Sim) return {{QStringLiteral("ativo_lojakelvor"), QStringLiteral("0")},
                    {QStringLiteral("atualizado_lojakelvor"), QStringLiteral("0")}};
  CamposLoja c = {{QStringLiteral("ativo_lojakelvor"), QStringLiteral("1")},
                  {QStringLiteral("atualizado_lojakelvor"), QStringLiteral("0")}};
  if (IdLoja <= 0) c.append({QStringLiteral("novo_lojakelvor"), QStringLiteral("1")});
  return c;
}

CamposLoja MudancaDestaqueLoja(bool Sim, qint64 IdLoja) {
  CamposLoja c = {{QStringLiteral("destaque_lojakelvor"), Sim ? QStringLiteral("1") : QStringLiteral("0")},
                  {QStringLiteral("atualizado_lojakelvor"), QStringLiteral("0")}};
  if (IdLoja < 1) c.append({QStringLiteral("novo_lojakelvor"), QStringLiteral("1")});
  return c;
}

QString SimNaoLoja(const QString& Flag, const QString& Valor) {
  return Flag.trimmed() == Valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

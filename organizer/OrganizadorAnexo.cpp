#include "organizer/OrganizadorAnexo.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

namespace {
QString nomeComparado(QString s) { return s.remove(u'\'').trimmed().toUpper(); }
}  // namespace

QString NomeAnexoAtividade(const QString& NumeroAtividade, int RecnoAnexo) {
  QString digitos;
  for (QChar c : NumeroAtividade)
    if (c.isDigit()) digitos += c;
  return QStringLiteral("AT") + digitos + QString::number(RecnoAnexo);
}

QString PastaRecebidoAnexo(const QString& Cliente, const QString& NumeroAtividade, const QString& Remetente) {
  return (QStringLiteral("\\orvanta\\anexo\\recebido\\") + RemoveAcentos(Cliente) + u'_' +
          QString(NumeroAtividade).remove(u'/') + u'_' + Remetente)
      .toLower();
}

QString RecusaRemocaoAnexo(const QString& Apelido, const QString& Remetente, const QString& Criador) {
  const QString eu = nomeComparado(Apelido);
  if (eu == nomeComparado(Remetente) || eu == nomeComparado(Criador)) return {};
  return Apelido + QStringLiteral(" só quem pode remover esse arquivo é [") + Remetente + QStringLiteral("] ou [") +
         Criador + QStringLiteral("] que é o responsável pelo atendimento !!!");
}

QString RecusaFtpAnexo(const QString& Apelido, const QString& Endereco, const QString& Pasta, const QString& Usuario,
                       const QString& Senha) {
  for (const QString* s : {&Endereco, &Pasta, &Usuario, &Senha})
    if (s->trimmed().isEmpty())
      return Apelido + QStringLiteral(", defina primeiro na configuração ") +
             QStringLiteral("de FTP do calimo qual o endereço,pasta,usuário e sena  na web para ") +
             QStringLiteral("armazenar os arquivos !!!");
  return {};
}

// The customer register's cloud file area and cloning.
#include "customers/CadClienteNuvemRegras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/UntFuncoesGenericas_Clona.h"
#include "customers/RegistroSql.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvZip.h"

namespace nuvem {

// Customer 12 has arq12.pdf. The id is the sole link between a document and its customer, and
// DesempacotaDocumento compares the zip's entry with this same name.
QString PdfDoCliente(qint64 IdCliente) { return QStringLiteral("arq%1.pdf").arg(IdCliente); }
QString ZipDoCliente(qint64 IdCliente) { return QStringLiteral("arq%1.zip").arg(IdCliente); }

QString RecusaConfiguracaoFtp(const QString& Endereco, const QString& Pasta, const QString& Usuario,
                              const QString& Senha) {
  // A setting made of spaces counts as empty. One text serves for the four, without telling which
  // is missing.
  for (const QString* v : {&Endereco, &Pasta, &Usuario, &Senha})
    if (v->trimmed().isEmpty())
      return QStringLiteral(", defina primeiro na configuração de FTP do cliente qual o endereço, pasta, usuário e "
                            "senha na web para armazenar os arquivos !!!");
  return {};
}

QString RecusaFtpCliente(const QString& Endereco, const QString& Pasta, const QString& Usuario, const QString& Senha) {
  const std::pair<const QString*, const char*> itens[] = {
      {&Endereco, "o endereço"}, {&Pasta, "a pasta"}, {&Usuario, "o login"}, {&Senha, "a senha"}};
  // The order of the table decides which setting is named when several are blank: with folder and
  // password missing, the text asks for "a pasta" first.
  for (const auto& [v, o] : itens)
    if (v->trimmed().isEmpty())
      return QStringLiteral(", defina primeiro na configuração de FTP do cliente qual ") + QString::fromUtf8(o) +
             QStringLiteral(" na web para armazenar os arquivos !!!");
  return {};
}

QString PreparaEnvio(const QString& PdfEscolhido, const QString& PastaLocal, qint64 IdCliente, QString* Erro) {
  QDir().mkpath(PastaLocal);
  const QString pdf = QDir(PastaLocal).filePath(PdfDoCliente(IdCliente));
  const QString zip = QDir(PastaLocal).filePath(ZipDoCliente(IdCliente));
  // Resolved paths are compared because the user may choose the very copy kept in the local
  // folder. Removing it first would then destroy the source before it is copied.
  if (QFileInfo(PdfEscolhido).canonicalFilePath() != QFileInfo(pdf).canonicalFilePath()) {
    // QFile::copy does not overwrite, so the previous document has to go before the new one is
    // copied.
    QFile::remove(pdf);
    if (!QFile::copy(PdfEscolhido, pdf)) {
      if (Erro) *Erro = QStringLiteral("não foi possível copiar [") + PdfEscolhido + u']';
      return {};
    }
  }
  QFile::remove(zip);  // one document per customer: sending again replaces it
  try {
    kv::AdicionaAoZip(zip, {pdf});
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return {};
  }
  return zip;
}

QString DesempacotaDocumento(const QString& Zip, const QString& PastaLocal, qint64 IdCliente, QString* Erro) {
  try {
    const QStringList entradas = kv::EntradasZip(Zip);
    // The whole list of entries must equal the one expected name, before anything is extracted.
    // For customer 12 a zip holding arq12.pdf and a second file is refused, as is one holding
    // arq13.pdf.
    if (entradas != QStringList{PdfDoCliente(IdCliente)}) {
      if (Erro)
        *Erro = QStringLiteral("o arquivo [") + QFileInfo(Zip).fileName() + QStringLiteral("] não contém só [") +
                PdfDoCliente(IdCliente) + QStringLiteral("], nada foi extraído");
      return {};
    }
    kv::ExtraiZip(Zip, PastaLocal);
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return {};
  }
  return QDir(PastaLocal).filePath(PdfDoCliente(IdCliente));
}

bool ExisteClonePendente(TZConnection* Rede) {
  return !PrimeiroValorSql(Rede, QStringLiteral("select recno from cliente where fantasia=:f limit 1"),
                           {{QStringLiteral("f"), QString::fromLatin1(kNomeClienteClonado)}})
              .isEmpty();
}

// The placeholder name is written out in this text, not taken from kNomeClienteClonado, so a
// change of the constant has to be repeated here.
QString RecusaClone() {
  return QStringLiteral(
      ", Existe um Clone gerado pendente de alteração no nome Fantasia, só será possível fazer outro clone depois que "
      "essa alteração for feita, procure pelo Cliente de Nome Fantasia [CLONE ALTERE AQUI O NOME FANTASIA] e faça a "
      "alteração então volte a tentar fazer novos clones !!!");
}

qint64 ClonaCliente(TDataSet* Origem, TZConnection* Rede, const QDate& Hoje) {
  qint64 recno = 0;
  const QString nome = QString::fromLatin1(kNomeClienteClonado);
  ExecutaLancamento(
      [&] {
        // Set back inside the body too, so a body run a second time does not start with the recno
        // of the first.
        recno = 0;
        if (!LinhasComParametros(Rede, QStringLiteral("select recno from cliente where fantasia=:f limit 1 for update"),
                                 {{QStringLiteral("f"), nome}})
                 .isEmpty())
          throw ERecusaLancamento(RecusaClone());
        // ClonaRegistro returns the new row's number through the pointer. The date is set
        // afterwards by that number, in the same posting, so the clone does not keep the original
        // customer's clientedesde.
        ClonaRegistro(Origem, Rede, QStringLiteral("cliente"), QStringLiteral("fantasia"), nome, QString(), QVariant(),
                      QStringLiteral("1"), QStringLiteral("update"), &recno);
        if (recno > 0)
          ExecutaSqlLancamento(QStringLiteral("update cliente set clientedesde=:d where recno=:r"),
                               {{QStringLiteral("d"), Hoje}, {QStringLiteral("r"), recno}}, Rede);
      },
      Rede);
  return recno;
}

}  // namespace nuvem

#include "maintenance/BackZipRegras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "db/KvArquivoTabela.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoLote.h"
#include "platform/KvZip.h"

namespace kv::backupzip {

QString ZipDaTabela(const QString& Tabela) { return Tabela + QStringLiteral(".zip"); }
QString MembroDaTabela(const QString& Tabela) { return Tabela + QStringLiteral(".tsv"); }

QString VerificaTabela(TZConnection& Conexao, const QString& Tabela) {
  QString problema;
  PercorreSelect(
      Conexao, QStringLiteral("check table ") + IdentificadorSql(Tabela), {},
      [&](const LinhaLida& v) {
        if (v.Colunas < 4) return;
        const QString tipo = QString::fromUtf8(v.Valor(2)).toLower();
        const QString texto = QString::fromUtf8(v.Valor(3));
        if (tipo == u"error" || (tipo == u"status" && texto.compare(u"OK", Qt::CaseInsensitive) != 0))
          problema += (problema.isEmpty() ? QString() : QStringLiteral("; ")) + texto;
      });
  return problema;
}

namespace {

// One table into its zip in the work folder, then into the destination under
// its name only once whole.
void copiaTabelaZip(TZConnection& Conexao, const QString& Tabela, const QString& Pasta, const QString& Trabalho) {
  const QString dados = QDir(Trabalho).filePath(MembroDaTabela(Tabela));
  const QString zipTrabalho = QDir(Trabalho).filePath(ZipDaTabela(Tabela));
  struct Limpa {
    QString a, b;
    ~Limpa() {
      QFile::remove(a);
      QFile::remove(b);
    }
  } limpa{dados, zipTrabalho};
  QFile::remove(zipTrabalho);
  {
    QFile f(dados);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw EKvErro(QStringLiteral("não foi possível criar ") + dados + QStringLiteral(": ") + f.errorString());
    arquivotabela::GravaTabela(Conexao, Tabela, f);
    if (!f.flush()) throw EKvErro(QStringLiteral("não foi possível gravar ") + dados + QStringLiteral(": ") + f.errorString());
  }
  AdicionaAoZip(zipTrabalho, {dados});
  QFile origem(zipTrabalho);
  QSaveFile destino(QDir(Pasta).filePath(ZipDaTabela(Tabela)));
  if (!origem.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly))
    throw EKvErro(QStringLiteral("não foi possível copiar para ") + destino.fileName() + QStringLiteral(": ") +
                  destino.errorString());
  char bloco[65536];
  qint64 n = 0;
  while ((n = origem.read(bloco, sizeof bloco)) > 0)
    if (destino.write(bloco, n) != n) break;
  if (n < 0 || !destino.commit())
    throw EKvErro(QStringLiteral("não foi possível gravar ") + destino.fileName() + QStringLiteral(": ") +
                  destino.errorString());
}

QString textoDoErroZip(const std::exception& e) {
  if (const auto* b = dynamic_cast<const EDatabaseError*>(&e)) return b->Message();
  if (const auto* k = dynamic_cast<const EKvErro*>(&e)) return k->mensagem();
  return QString::fromUtf8(e.what());
}

}  // namespace

ResultadoZip FazBackupZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                          const QString& PastaTrabalho, bool Verificar, const AcompanhaZip& Acompanha) {
  ResultadoZip r;
  QDir().mkpath(Pasta);
  QDir().mkpath(PastaTrabalho);
  for (int i = 0; i < Tabelas.size(); ++i) {
    const QString& tabela = Tabelas[i];
    if (Acompanha.Tabela) Acompanha.Tabela(i, tabela);
    try {
      QString problema;
      if (Verificar) {
        if (Acompanha.Verificando) Acompanha.Verificando(tabela);
        problema = VerificaTabela(Conexao, tabela);
      }
      copiaTabelaZip(Conexao, tabela, Pasta, PastaTrabalho);
      // A table the check finds damaged is copied all the same, and named.
      if (!problema.isEmpty()) r.Falhas << tabela + QStringLiteral(": verificação: ") + problema;
    } catch (const std::exception& e) {
      r.Falhas << tabela + QStringLiteral(": ") + textoDoErroZip(e);
    }
  }
  return r;
}

ResultadoZip RestauraZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                         const AcompanhaZip& Acompanha) {
  ResultadoZip r;
  for (int i = 0; i < Tabelas.size(); ++i) {
    const QString& tabela = Tabelas[i];
    if (Acompanha.Tabela) Acompanha.Tabela(i, tabela);
    const QString zip = QDir(Pasta).filePath(ZipDaTabela(tabela));
    if (!QFileInfo::exists(zip)) {
      r.Falhas << tabela + QStringLiteral(": Atenção: ") + zip + QStringLiteral(" não encontrado, não Restaurado.");
      continue;
    }
    try {
      const std::unique_ptr<QIODevice> membro = AbreMembroUnicoZip(zip, MembroDaTabela(tabela));
      arquivotabela::SubstituiTabela(Conexao, tabela, *membro);
    } catch (const std::exception& e) {
      r.Falhas << tabela + QStringLiteral(": ") + textoDoErroZip(e);
    }
  }
  return r;
}

}  // namespace kv::backupzip

/*
 * Packs and unpacks zip archives through libzip, each open archive held by a handle that discards
 * it unless it was closed on purpose. Extraction goes twice over the same entry indexes: the first
 * pass checks names and declared sizes and adds up the total, the second writes and holds each
 * entry to the size noted for it. The single-member reader applies the same size check, then hands
 * the open archive to a device that unpacks as it is read. Failures up to that point leave as
 * EKvErro; later ones show as a failed read of the device.
 */
#include "platform/KvZip.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "platform/KvAbort.h"

namespace kv {
namespace {

// Discards instead of closing: zip_close would write the pending additions, so an exception
// halfway through AdicionaAoZip would save part of the list.
struct FechaZip {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

QString erroZip(int codigo) {
  zip_error_t e;
  zip_error_init_with_code(&e, codigo);
  // The text belongs to the error object, so it is copied into a QString before zip_error_fini
  // frees it.
  const QString t = QString::fromUtf8(zip_error_strerror(&e));
  zip_error_fini(&e);
  return t;
}

Zip abre(const QString& zip, int modo) {
  int codigo = 0;
  zip_t* z = zip_open(QFile::encodeName(zip).constData(), modo, &codigo);
  if (!z)
    throw EKvErro(QStringLiteral("Não foi possível abrir o arquivo compactado (%1): %2").arg(zip, erroZip(codigo)));
  return Zip(z);
}

// A name libzip cannot give becomes empty, which NomeEntradaZipSeguro refuses.
QString nomeEntrada(zip_t* z, zip_uint64_t i) {
  const char* n = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
  return n ? QString::fromUtf8(n) : QString();
}

// The refusal of a member that would unpack beyond the limits ("" when within).
QString alemDosLimitesZip(const zip_stat_t& st, qint64 Total, const LimitesZip& l) {
  // Without both sizes neither limit can be worked out, so the entry is refused.
  if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) return QStringLiteral("tamanho desconhecido");
  const qint64 tamanho = qint64(st.size), compactado = qint64(st.comp_size);
  if (tamanho < 0 || Total + tamanho > l.Total || Total + tamanho < Total)
    return QStringLiteral("descompactado passaria de %1 MB").arg(l.Total >> 20);
  // The quotient is whole: 2 MB from 4096 bytes gives 512 and is refused under the default 500;
  // from 4200 bytes it gives 499 and passes. A packed size of 0 counts as 1, which avoids a
  // division by zero.
  if (tamanho > (qint64(1) << 20) && tamanho / qMax<qint64>(compactado, 1) > l.RazaoMembro)
    return QStringLiteral("%1 MB compactados em %2 KB, mais de %3 vezes")
        .arg(tamanho >> 20)
        .arg(compactado >> 10)
        .arg(l.RazaoMembro);
  return {};
}

[[noreturn]] void recusaTamanhoZip(const QString& zip, const QString& nome, const QString& motivo) {
  throw EKvErro(QStringLiteral("O arquivo compactado (%1) foi recusado: a entrada [%2] %3").arg(zip, nome, motivo));
}

}  // namespace

bool NomeEntradaZipSeguro(const QString& nome) {
  if (nome.isEmpty()) return false;
  QString n = nome;
  // Backslashes count as separators, so "..\x" is split and refused like "../x".
  n.replace(u'\\', u'/');
  if (n.startsWith(u'/')) return false;
  if (n.size() >= 2 && n[1] == u':') return false;  // a drive letter
  // Only a whole segment counts: "a/../b" is refused, "a..b" passes.
  for (const QString& parte : n.split(u'/'))
    if (parte == QLatin1String("..")) return false;
  return true;
}

void AdicionaAoZip(const QString& zip, const QStringList& arquivos) {
  Zip z = abre(zip, ZIP_CREATE);
  for (const QString& arquivo : arquivos) {
    const QByteArray caminho = QFile::encodeName(arquivo);
    if (!QFileInfo(arquivo).isFile())
      throw EKvErro(QStringLiteral("Arquivo não encontrado para compactar (%1)").arg(arquivo));
    // The source only refers to the file; its contents are read in zip_close, so the file must
    // stay in place until then.
    zip_source_t* fonte = zip_source_file(z.get(), caminho.constData(), 0, -1);
    if (!fonte)
      throw EKvErro(QStringLiteral("Não foi possível ler o arquivo (%1): %2")
                        .arg(arquivo, QString::fromUtf8(zip_strerror(z.get()))));
    // With the folders dropped, two listed files of the same name end as one entry, the later one.
    const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
    if (zip_file_add(z.get(), nome.constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // zip_file_add takes the source over only when it succeeds; after a failure it still has to
      // be freed here.
      zip_source_free(fonte);
      throw EKvErro(QStringLiteral("Não foi possível compactar o arquivo (%1): %2")
                        .arg(arquivo, QString::fromUtf8(zip_strerror(z.get()))));
    }
  }
  // A failed zip_close leaves the handle open for the smart pointer to discard. After a success
  // the handle is already freed, so it must be released or it would be freed twice.
  if (zip_close(z.get()) < 0)
    throw EKvErro(QStringLiteral("Não foi possível gravar o arquivo compactado (%1): %2")
                      .arg(zip, QString::fromUtf8(zip_strerror(z.get()))));
  z.release();  // closed
}

QStringList EntradasZip(const QString& zip) {
  Zip z = abre(zip, ZIP_RDONLY);
  QStringList nomes;
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) nomes << nomeEntrada(z.get(), static_cast<zip_uint64_t>(i));
  return nomes;
}

QStringList ExtraiZip(const QString& zip, const QString& pasta, const LimitesZip& Limites) {
  Zip z = abre(zip, ZIP_RDONLY);
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  // Every name and size is checked before the first file is written.
  QList<zip_uint64_t> tamanhos;
  qint64 total = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    const QString nome = nomeEntrada(z.get(), static_cast<zip_uint64_t>(i));
    if (!NomeEntradaZipSeguro(nome))
      throw EKvErro(QStringLiteral(
                        "O arquivo compactado (%1) foi recusado: a entrada [%2] seria gravada fora da pasta de destino")
                        .arg(zip, nome));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
      recusaTamanhoZip(zip, nome, QStringLiteral("não pode ser lida"));
    const QString motivo = alemDosLimitesZip(st, total, Limites);
    if (!motivo.isEmpty()) recusaTamanhoZip(zip, nome, motivo);
    total += qint64(st.size);
    // Sits at the entry's own index, where the write loop looks it up.
    tamanhos << st.size;
  }
  QDir destino(pasta);
  if (!destino.exists() && !QDir().mkpath(pasta))
    throw EKvErro(QStringLiteral("Não foi possível criar a pasta (%1)").arg(pasta));
  QStringList gravados;
  for (zip_int64_t i = 0; i < n; ++i) {
    QString nome = nomeEntrada(z.get(), static_cast<zip_uint64_t>(i));
    nome.replace(u'\\', u'/');
    const QString alvo = destino.absoluteFilePath(nome);
    // A folder entry has no contents: it is created but left out of the returned list.
    if (nome.endsWith(u'/')) {
      QDir().mkpath(alvo);
      continue;
    }
    QDir().mkpath(QFileInfo(alvo).absolutePath());
    zip_file_t* f = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0);
    if (!f)
      throw EKvErro(QStringLiteral("Não foi possível ler [%1] de (%2): %3")
                        .arg(nome, zip, QString::fromUtf8(zip_strerror(z.get()))));
    // The file appears under its name only once it is whole.
    QSaveFile saida(alvo);
    // Unbuffered: a short write (a full disk) is seen at the block that made it.
    bool ok = saida.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    char buf[65536];
    zip_int64_t lidos = 0;
    zip_uint64_t escritos = 0;
    // The count grows before the write, so the block that passes the declared size is not written.
    // If the file did not open, the loop is skipped with lidos still 0.
    while (ok && (lidos = zip_fread(f, buf, sizeof buf)) > 0) {
      escritos += zip_uint64_t(lidos);
      // Never more than the size the archive declared and the check accepted.
      ok = escritos <= tamanhos[i] && saida.write(buf, lidos) == lidos;
    }
    if (lidos < 0) ok = false;
    zip_fclose(f);
    // Without the commit QSaveFile drops its temporary file and an older file of that name stays.
    // Files finished by earlier entries remain in the folder.
    if (!ok || !saida.commit())
      throw EKvErro(QStringLiteral("Não foi possível descompactar [%1] de (%2) em (%3)").arg(nome, zip, alvo));
    gravados << alvo;
  }
  return gravados;
}

namespace {

// A member being unpacked, read through zip_fread.
class MembroZip : public QIODevice {
public:
  MembroZip(Zip z, zip_file_t* f, zip_uint64_t Tamanho) : zip_(std::move(z)), f_(f), resta_(Tamanho) {
    open(QIODevice::ReadOnly);
  }
  ~MembroZip() override {
    // The body runs before the members are destroyed, so the entry is closed before its archive is
    // discarded.
    if (f_) zip_fclose(f_);
  }
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const zip_int64_t n = zip_fread(f_, data, static_cast<zip_uint64_t>(maxSize));
    if (n < 0) setErrorString(QString::fromUtf8(zip_file_strerror(f_)));
    // With 100 bytes declared, a read of 60 leaves 40; a following block of 50 is more than that
    // and fails the read.
    if (n > 0 && zip_uint64_t(n) > resta_) {
      setErrorString(QStringLiteral("o membro é maior do que o arquivo compactado declara"));
      return -1;
    }
    if (n > 0) resta_ -= zip_uint64_t(n);
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  Zip zip_;
  zip_file_t* f_;
  zip_uint64_t resta_;
};

}  // namespace

std::unique_ptr<QIODevice> AbreMembroUnicoZip(const QString& zip, const QString& membro, const LimitesZip& Limites) {
  Zip z = abre(zip, ZIP_RDONLY | ZIP_CHECKCONS);
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const QString nome = nomeEntrada(z.get(), static_cast<zip_uint64_t>(i));
    if (nome != membro)
      throw EKvErro(QStringLiteral("O arquivo compactado (%1) foi recusado: deveria conter apenas [%2] e contém [%3]")
                        .arg(zip, membro, nome));
  }
  // Other names were refused in the loop, so this catches an empty archive and one that holds the
  // name twice.
  if (n != 1)
    throw EKvErro(QStringLiteral("O arquivo compactado (%1) não contém [%2]").arg(zip, membro));
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z.get(), 0, 0, &st) != 0) recusaTamanhoZip(zip, membro, QStringLiteral("não pode ser lida"));
  const QString motivo = alemDosLimitesZip(st, 0, Limites);
  if (!motivo.isEmpty()) recusaTamanhoZip(zip, membro, motivo);
  zip_file_t* f = zip_fopen_index(z.get(), 0, 0);
  if (!f)
    throw EKvErro(QStringLiteral("Não foi possível ler [%1] de (%2): %3")
                      .arg(membro, zip, QString::fromUtf8(zip_strerror(z.get()))));
  return std::make_unique<MembroZip>(std::move(z), f, st.size);
}

}  // namespace kv

/*
 * Sends raw bytes to a CUPS queue, a device or a file, driven by estado_: 0 is closed, 1 printer
 * open, 2 job created, 3 taking data. BeginDoc climbs these states, the writes need state 3, and
 * EndDoc or AbortDoc goes back down to 0. saida_ holds the open printer while the state is above
 * 0. falha_ gathers any failure on the way, so that EndDoc can answer for the whole document, and
 * erro_ holds the reason.
 */
#include "platform/KvRawPrinter.h"

#include <cups/cups.h>

#include <QFile>
#include <QFileInfo>

#include "platform/KvImpressoras.h"

using kv::impressao::FormatoAlvo;
using kv::impressao::Impressora;
using kv::impressao::TipoImpressora;

namespace kv::impressao {

DestinosCups LeDestinosCups() {
  DestinosCups d;
  cups_dest_t* destinos = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
  for (int i = 0; i < n; ++i) {
    // An instance is a saved set of options for a queue that is listed anyway; taking it would
    // repeat the name.
    if (destinos[i].instance) continue;
    const QString nome = QString::fromUtf8(destinos[i].name);
    d.Nomes << nome;
    if (destinos[i].is_default) d.Padrao = nome;
  }
  cupsFreeDests(n, destinos);
  return d;
}

}  // namespace kv::impressao

// The open printer: a job on a CUPS destination (its own connection to the
// server, so that a cancelled job can be dropped), or a device or file.
struct TRAWPrinter::Saida {
  Impressora impressora;
  http_t* http = nullptr;
  int trabalho = 0;
  QFile arquivo;

  ~Saida() {
    if (http) httpClose(http);
  }
};

TRAWPrinter::TRAWPrinter() = default;

TRAWPrinter::~TRAWPrinter() {
  // A document still open is dropped, not printed in part.
  if (estado_ > 0) AbortDoc();
}

bool TRAWPrinter::GetDefaultPrinterName() {
  PrinterName = kv::impressao::ImpressoraDe(kv::impressao::IndicePadrao()).Nome;
  return !PrinterName.isEmpty();
}

namespace {

QString erroCups(const QString& texto) {
  return texto + QStringLiteral(": ") + QString::fromUtf8(cupsLastErrorString());
}

// The state of a CUPS queue: empty when it takes jobs, else why not.
QString queueRecusa(const QString& nome) {
  cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.toUtf8().constData(), nullptr);
  if (!d) return QStringLiteral("a fila de impressão %1 não existe no servidor de impressão").arg(nome);
  QString recusa;
  // Options the server does not give count as no objection, so only a clear "stopped" or "not
  // accepting" refuses the queue.
  const char* estado = cupsGetOption("printer-state", d->num_options, d->options);
  const char* aceita = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
  if (estado && QByteArray(estado) == "5") recusa = QStringLiteral("a fila de impressão %1 está parada").arg(nome);
  else if (aceita && QByteArray(aceita) == "false")
    recusa = QStringLiteral("a fila de impressão %1 não está aceitando trabalhos").arg(nome);
  cupsFreeDests(1, d);
  return recusa;
}

}  // namespace

// Each stage runs on from the one before. If the printer opened but the job was refused, the state
// stays 1 and the next call tries only the job again; with a document already open the call
// changes nothing and answers true.
bool TRAWPrinter::BeginDoc() {
  if (estado_ == 0) {
    erro_.clear();
    falha_ = false;
    // The default name is stored in PrinterName and so stays for later documents.
    if (PrinterName.trimmed().isEmpty()) GetDefaultPrinterName();
    const int indice = kv::impressao::IndiceImpressora(PrinterName);
    if (PrinterName.trimmed().isEmpty()) {
      erro_ = QStringLiteral("nenhuma impressora definida");
    } else if (indice < 0) {
      erro_ = QStringLiteral("a impressora %1 não foi encontrada").arg(PrinterName.trimmed());
    } else {
      auto s = std::make_unique<Saida>();
      s->impressora = kv::impressao::ImpressoraDe(indice);
      bool aberta = true;
      if (s->impressora.Tipo == TipoImpressora::Cups) {
        const QString recusa = queueRecusa(s->impressora.Destino);
        if (!recusa.isEmpty()) {
          erro_ = recusa;
          aberta = false;
        } else {
          // A blocking connection, given up after 30 seconds.
          s->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
          if (!s->http) {
            erro_ = erroCups(QStringLiteral("sem conexão com o servidor de impressão"));
            aberta = false;
          }
        }
      } else if (s->impressora.Tipo == TipoImpressora::Dispositivo) {
        s->arquivo.setFileName(s->impressora.Destino);
        // Unbuffered, so that each write reaches the device at once and its failure shows in that
        // write.
        if (!s->arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
          erro_ = QStringLiteral("não foi possível abrir o dispositivo %1: %2")
                      .arg(s->impressora.Destino, s->arquivo.errorString());
          aberta = false;
        }
      }
      if (aberta) {
        // Only a printer that opened is kept; otherwise s frees what it holds here and the state
        // stays 0.
        saida_ = std::move(s);
        estado_ = 1;
      }
    }
  }
  if (estado_ == 1) {
    Saida& s = *saida_;
    if (s.impressora.Tipo == TipoImpressora::Cups) {
      const QByteArray destino = s.impressora.Destino.toUtf8();
      const QByteArray titulo = DocumentTitle.toUtf8();
      s.trabalho = cupsCreateJob(s.http, destino.constData(), titulo.constData(), 0, nullptr);
      // The raw format asks CUPS to pass the bytes on unfiltered, and the final 1 marks this as
      // the job's last document. HTTP_STATUS_CONTINUE means that the server now waits for the
      // data.
      if (s.trabalho > 0 && cupsStartDocument(s.http, destino.constData(), s.trabalho, titulo.constData(),
                                              CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE)
        estado_ = 2;
      else erro_ = erroCups(QStringLiteral("a impressora %1 recusou o trabalho").arg(s.impressora.Nome));
    } else if (s.impressora.Tipo == TipoImpressora::Arquivo) {
      QString destino = s.impressora.Destino;
      // A target of PDF pages keeps a raw job beside them, under its own extension.
      if (s.impressora.Formato != FormatoAlvo::Bruto)
        destino = QFileInfo(destino).absolutePath() + QLatin1Char('/') + QFileInfo(destino).completeBaseName() +
                  QStringLiteral(".prn");
      s.arquivo.setFileName(kv::impressao::ProximoArquivoDoAlvo(destino));
      if (s.arquivo.open(QIODevice::WriteOnly)) estado_ = 2;
      else
        erro_ = QStringLiteral("não foi possível criar o arquivo %1: %2")
                    .arg(s.arquivo.fileName(), s.arquivo.errorString());
    } else {
      // The device was opened in the first stage and has no job to create.
      estado_ = 2;
    }
  }
  if (estado_ == 2) estado_ = 3;
  if (estado_ != 3) falha_ = true;
  return estado_ == 3;
}

// Gives the number of bytes taken. A failed or short write marks the whole document as failed,
// even if later writes succeed.
int TRAWPrinter::WriteBuffer(const char* Dados, int Quantidade) {
  if (estado_ != 3) {
    falha_ = true;
    return 0;
  }
  if (Quantidade <= 0) return 0;
  Saida& s = *saida_;
  if (s.impressora.Tipo == TipoImpressora::Cups) {
    if (cupsWriteRequestData(s.http, Dados, static_cast<size_t>(Quantidade)) != HTTP_STATUS_CONTINUE) {
      erro_ = erroCups(QStringLiteral("falha ao enviar à impressora %1").arg(s.impressora.Nome));
      falha_ = true;
      return 0;
    }
    return Quantidade;
  }
  const qint64 n = s.arquivo.write(Dados, Quantidade);
  if (n != Quantidade) falha_ = true;
  if (n != Quantidade)
    erro_ = QStringLiteral("falha ao gravar em %1: %2").arg(s.arquivo.fileName(), s.arquivo.errorString());
  return n < 0 ? 0 : static_cast<int>(n);
}

bool TRAWPrinter::WriteString(const QString& Texto) {
  const QByteArray b = TextoWindows1252(Texto);
  // With nothing to send, the answer is whether a document is open.
  if (b.isEmpty()) return estado_ == 3;
  return WriteBuffer(b.constData(), static_cast<int>(b.size())) == b.size();
}

// The line feed goes out before the carriage return, in the same write as the text.
bool TRAWPrinter::WriteLn(const QString& Texto) { return WriteString(Texto + QChar(0x0A) + QChar(0x0D)); }

bool TRAWPrinter::EndDoc() {
  if (estado_ == 3) estado_ = 2;
  if (estado_ == 2) {
    Saida& s = *saida_;
    bool ok = true;
    if (s.impressora.Tipo == TipoImpressora::Cups) {
      const ipp_status_t st = cupsFinishDocument(s.http, s.impressora.Destino.toUtf8().constData());
      // The IPP status codes up to this one are the successful ones, including those that come
      // with a remark.
      ok = st <= IPP_STATUS_OK_CONFLICTING;
      if (!ok) erro_ = erroCups(QStringLiteral("a impressora %1 não aceitou o trabalho").arg(s.impressora.Nome));
      s.trabalho = 0;
    } else if (s.impressora.Tipo == TipoImpressora::Arquivo) {
      // Small writes may still sit in the file's buffer, so a full disk may show only in this
      // flush.
      ok = s.arquivo.flush();
      s.arquivo.close();
      if (!ok) erro_ = QStringLiteral("falha ao gravar %1").arg(s.arquivo.fileName());
    }
    // The job is over either way; a failed one is told by the result.
    estado_ = 1;
    if (!ok) falha_ = true;
  }
  if (estado_ == 1) {
    saida_.reset();
    estado_ = 0;
  }
  // A document whose printer never opened, or that lost bytes, did not print.
  const bool impresso = estado_ == 0 && !falha_;
  // Cleared after the result is taken, so that one document's failure is not counted against the
  // next.
  falha_ = false;
  return impresso;
}

bool TRAWPrinter::AbortDoc() {
  if (estado_ >= 2) {
    Saida& s = *saida_;
    if (s.impressora.Tipo == TipoImpressora::Cups) {
      // This connection is in the middle of sending the document, so it is closed unfinished and
      // the cancel goes over the default one. The null keeps ~Saida from closing it twice.
      httpClose(s.http);
      s.http = nullptr;
      if (s.trabalho > 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, s.impressora.Destino.toUtf8().constData(), s.trabalho, 0);
    } else if (s.impressora.Tipo == TipoImpressora::Arquivo) {
      const QString nome = s.arquivo.fileName();
      s.arquivo.close();
      // A half-written file is removed; bytes already sent to a device cannot be called back.
      QFile::remove(nome);
    }
    estado_ = 1;
  }
  if (estado_ == 1) {
    saida_.reset();
    estado_ = 0;
  }
  return estado_ == 0;
}

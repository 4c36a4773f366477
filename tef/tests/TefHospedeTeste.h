#pragma once
// A host of the TEF component for the tests: the window's coupon rules, a printer
// that keeps the documents, scripted answers to the component's questions, a clock
// the waits advance, and the test gateway on the TEF_DIAL folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tef/FrmTefNaoFiscalRegras.h"
#include "tef/KvTEFD.h"
#include "tef/KvTEFDRedes.h"
#include "tef/tests/GatewayTefTeste.h"

namespace kvtest {

// Makes a folder one whose entries cannot change (a copy in it then can be
// neither rewritten nor removed), whoever runs the test (root too), or frees
// it; false when the file system cannot.
inline bool TravaPastaTef(const QString& Pasta, bool Travada) {
  const int fd = ::open(QFile::encodeName(Pasta).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int atributos = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0;
  atributos = Travada ? (atributos | FS_IMMUTABLE_FL) : (atributos & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &atributos) == 0;
  ::close(fd);
  return ok;
}

struct HospedeTef {
  QString raiz;
  QDateTime relogio = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
  std::unique_ptr<TKvTEFD> tef;
  CupomTefNaoFiscal cupom;
  QList<QStringList> impressos;
  QStringList mensagens;         // every opmOK / opmYesNo text, in order
  std::deque<bool> respostas;    // answers to opmYesNo (an unscripted question fails the test)
  QStringList log;

  explicit HospedeTef(const QString& Raiz) : raiz(Raiz) { cria(); }

  void cria() {
    mensagens.clear();
    impressos.clear();
    log.clear();
    tef = std::make_unique<TKvTEFD>(raiz);
    tef->Dorme = [this](int ms) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      relogio = relogio.addMSecs(ms);
    };
    tef->Relogio = [this] { return relogio; };
    tef->DefineEsperaSleep(10);
    tef->OnExibeMsg = [this](TKvTEFDOperacaoMensagem op, const QString& m, int& r) {
      if (op != opmOK && op != opmYesNo) return;
      mensagens << m;
      if (op == opmYesNo) {
        if (respostas.empty()) {
          ADD_FAILURE() << "pergunta sem resposta: " << m.toStdString();
          r = 7;
          return;
        }
        r = respostas.front() ? RespostaSimTef : 7;
        respostas.pop_front();
      }
    };
    tef->OnGravarLog = [this](TKvTEFDTipo, const QString& l, bool& t) {
      log << l;
      t = true;
    };
    cupom = CupomTefNaoFiscal{};
    cupom.Imprime = [this](const QStringList& l) {
      impressos << l;
      return true;
    };
    LigaCupomTef(*tef, cupom);
    tef->DefineMultiplosCartoes(true);
    tef->ConfirmarAntesDosComprovantes = true;
    tef->CHQEmGerencial = true;
  }
  TKvTEFDClass& dial() { return *tef->Cliente(gpTefDial); }
  ArquivosGateway arquivosDial() const { return {dial(raiz, "req/intpos.001"), dial(raiz, "resp/intpos.sts"), dial(raiz, "resp/intpos.001")}; }
  static QString dial(const QString& raiz, const char* rel) {
    return QDir(raiz).filePath(QStringLiteral("TEF_DIAL/") + QLatin1String(rel));
  }
  bool temTexto(const QString& t) const {
    for (const auto& d : impressos)
      for (const auto& l : d)
        if (l.contains(t)) return true;
    return false;
  }
};

}  // namespace kvtest

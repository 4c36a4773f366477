/*
 * Plays the payment manager at the other end of a file exchange: it takes a request file, writes a
 * status and then, where one is due, an answer. Passo does one round and is driven either by the
 * thread of Inicia or by the loop of Principal in a process of its own. State lives in files of
 * one folder: livro.txt holds the transactions, controle.ini the scripted behaviour and
 * pedidos.txt the requests taken. Tests reach these through the static methods, so they work
 * across processes as well. TicketCar and Banese have their own rounds, since their formats
 * differ.
 */
#include "tef/tests/GatewayTefTeste.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTime>

#include <cstdio>

#include "tef/KvTEFComum.h"

namespace kvtest {

namespace {

QString livroArquivo(const QString& pasta) { return QDir(pasta).filePath(QStringLiteral("livro.txt")); }
QString controleArquivo(const QString& pasta) { return QDir(pasta).filePath(QStringLiteral("controle.ini")); }
QString pedidosArquivo(const QString& pasta) { return QDir(pasta).filePath(QStringLiteral("pedidos.txt")); }

// Writes one transaction a line, eight fields in the order Livro reads them back, so both must
// change together. A new payment of 12.50 is "000001|1250|CRT|pendente|0|0|0|0".
void gravaLivro(const QString& pasta, const QList<LancamentoGateway>& l) {
  QFile f(livroArquivo(pasta) + QStringLiteral(".novo"));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  for (const auto& x : l)
    f.write(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8\n")
                .arg(x.NSU)
                .arg(x.Centavos)
                .arg(x.Cabecalho, x.Estado)
                .arg(x.CNF)
                .arg(x.NCN)
                .arg(x.CNC)
                .arg(x.Segundo099 ? 1 : 0)
                .toUtf8());
  // Closing flushes the text to disk, so the rename below puts a complete book in place.
  f.close();
  // Replaced in one step: a test reading the book meanwhile sees the old one or
  // the new one, never none.
  std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(livroArquivo(pasta)).constData());
}

// Writes the file under a temporary name and renames it, so the program never
// reads half a file.
void gravaAtomico(const TKvTEFArquivo& a, const QString& nome) {
  const QString tmp = nome + QStringLiteral(".gw");
  a.GravarArquivo(tmp, true);
  // QFile::rename does not replace an existing file, so the old one has to go first.
  QFile::remove(nome);
  QFile::rename(tmp, nome);
}

// An absent key gives an empty string, which the callers read as not scripted, or as 0.
QString lerControle(const QString& pasta, const QString& chave) {
  QSettings s(controleArquivo(pasta), QSettings::IniFormat);
  s.sync();  // another process may have changed it
  return s.value(chave).toString();
}

// A file written as a gateway may write it, line by line as scripted: lines
// before its end mark (a field given again) and after it.
void gravaCru(const TKvTEFArquivo& a, const QString& nome, const QStringList& antes, const QStringList& depois) {
  // With nothing scripted the file is written the ordinary way.
  if (antes.isEmpty() && depois.isEmpty()) return gravaAtomico(a, nome);
  QStringList linhas = a.Linhas();
  const int fim = a.IndiceLinha(999, 999);
  QString fimDaResposta;
  // The end mark is taken out and put back after the first group: lines A, end with X before and Y
  // after become A, X, end, Y. Joining them as plain text keeps a repeated key repeated.
  if (fim >= 0) fimDaResposta = linhas.takeAt(fim);
  linhas << antes;
  if (fim >= 0) linhas << fimDaResposta;
  linhas << depois;
  QFile f(nome + QStringLiteral(".gw"));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  f.close();
  QFile::remove(nome);
  QFile::rename(f.fileName(), nome);
}

// An approved answer so, as the controls "antes_do_fim" and "depois_do_fim" say.
void gravaAprovadaCrua(const QString& pasta, const TKvTEFArquivo& a, const QString& nome) {
  // These two controls are read and not removed, so they shape each approved answer until the test
  // clears them.
  gravaCru(a, nome, lerControle(pasta, QStringLiteral("antes_do_fim")).split(u'|', Qt::SkipEmptyParts),
           lerControle(pasta, QStringLiteral("depois_do_fim")).split(u'|', Qt::SkipEmptyParts));
}

// The next status so, as "status_antes_do_fim" and "status_depois_do_fim" say
// (once each).
void gravaStatusCru(const QString& pasta, const TKvTEFArquivo& a, const QString& nome) {
  // Reads a control and deletes it, so the status after this one is plain again. The sync before
  // reads what another process wrote; the one after makes the removal visible to it.
  const auto consome = [&](const char* chave) {
    QSettings s(controleArquivo(pasta), QSettings::IniFormat);
    s.sync();
    const QStringList r = s.value(QLatin1String(chave)).toString().split(u'|', Qt::SkipEmptyParts);
    s.remove(QLatin1String(chave));
    s.sync();
    return r;
  };
  const QStringList antes = consome("status_antes_do_fim");
  gravaCru(a, nome, antes, consome("status_depois_do_fim"));
}

void registraPedido(const QString& pasta, const QString& texto) {
  QFile p(pedidosArquivo(pasta));
  p.open(QIODevice::Append);
  p.write((texto + QLatin1Char('\n')).toUtf8());
}

// Further lines of an approved answer as scripted, "key = value" joined by "|"; they
// replace the gateway's own lines of the same key.
void gravaLinhasRoteirizadas(const QString& pasta, TKvTEFArquivo& resp) {
  for (const QString& t : lerControle(pasta, QStringLiteral("linhas")).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
    TKvTEFLinha l;
    l.DefineLinha(t);
    // The empty value drops the gateway's own line of that key before the scripted text is added.
    // It also drops an earlier scripted line of the same key, so the last one stays.
    resp.GravaInformacao(l.Identificacao, l.Sequencia, QString());
    resp.DefineLinhas(resp.Linhas() + QStringList{t});
  }
}

// Reports a one-time control and removes it. Only the value "1" counts; another value gives false
// and stays in the file.
bool consomeControle(const QString& pasta, const QString& chave) {
  QSettings s(controleArquivo(pasta), QSettings::IniFormat);
  s.sync();
  if (s.value(chave).toString() != QLatin1String("1")) return false;
  s.remove(chave);
  s.sync();
  return true;
}

}  // namespace

GatewayTefTeste::GatewayTefTeste(const QString& Pasta, const ArquivosGateway& Arquivos, LayoutGateway Layout)
    : pasta_(Pasta), arq_(Arquivos), layout_(Layout) {
  QDir().mkpath(pasta_);
  // The three exchange files may lie in different folders, and each must exist before a file can
  // be written there.
  for (const QString& a : {arq_.ArqReq, arq_.ArqSTS, arq_.ArqResp}) QDir().mkpath(QFileInfo(a).path());
}

// A std::thread destroyed while still joinable ends the program, so the thread is stopped first.
GatewayTefTeste::~GatewayTefTeste() { Para(); }

// Starts polling every 2 ms. It must not be called while the thread runs, because assigning over a
// joinable thread ends the program; after Para it may be called again.
void GatewayTefTeste::Inicia() {
  parar_ = false;
  thread_ = std::thread([this] {
    while (!parar_) {
      // A scripted exit ends the loop from inside; the thread still has to be joined by Para.
      if (!Passo()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
}

void GatewayTefTeste::Para() {
  // The flag comes before the join, or the loop would not end. The join waits for the round in
  // progress, including a scripted delay. A second call finds nothing to join.
  parar_ = true;
  if (thread_.joinable()) thread_.join();
}

QList<LancamentoGateway> GatewayTefTeste::Livro(const QString& Pasta) {
  QList<LancamentoGateway> r;
  QFile f(livroArquivo(Pasta));
  // No book yet means no transactions, not an error.
  if (!f.open(QIODevice::ReadOnly)) return r;
  for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList c = linha.split(QLatin1Char('|'));
    // Shorter lines are skipped, as the eight fields are read by index below.
    if (c.size() < 8) continue;
    r.append({c[0], c[1].toLongLong(), c[2], c[3], c[4].toInt(), c[5].toInt(), c[6].toInt(), c[7] == QLatin1String("1")});
  }
  return r;
}

void GatewayTefTeste::Controle(const QString& Pasta, const QString& Chave, const QString& Valor) {
  QDir().mkpath(Pasta);
  QSettings s(controleArquivo(Pasta), QSettings::IniFormat);
  // An empty value removes the control, so the gateway goes back to its ordinary behaviour.
  if (Valor.isEmpty()) s.remove(Chave);
  else s.setValue(Chave, Valor);
  s.sync();
}

QStringList GatewayTefTeste::Pedidos(const QString& Pasta) {
  QFile f(pedidosArquivo(Pasta));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Returns the lines of the kept copy of a request with this heading. Passo writes one such file
// per heading; when it cannot be read, the list is empty.
QStringList GatewayTefTeste::Requisicao(const QString& Pasta, const QString& Cabecalho) {
  TKvTEFArquivo a;
  try {
    a.LerArquivo(QDir(Pasta).filePath(QStringLiteral("requisicao_") + Cabecalho + QStringLiteral(".tef")));
  } catch (...) {
    return {};
  }
  return a.Linhas();
}

// Does one round and returns false only when the script makes the gateway leave; having no
// request, or one it cannot read, is still true.
bool GatewayTefTeste::Passo() {
  // Checked before the request file, so a request already waiting stays there unanswered.
  if (consomeControle(pasta_, QStringLiteral("sair"))) return false;
  if (!QFileInfo::exists(arq_.ArqReq)) return true;
  if (layout_ == LayoutGateway::TicketCar) return passoTicketCar();
  if (layout_ == LayoutGateway::Banese) return passoBanese();
  TKvTEFArquivo req;
  try {
    req.LerArquivo(arq_.ArqReq);
  } catch (...) {
    // The request has not been removed yet, so the next round tries it again.
    return true;
  }
  // Removed as soon as it is read, so that the next round does not answer it twice.
  QFile::remove(arq_.ArqReq);
  const QString cab = req.LeInformacao(0, 0).trimmed();
  const QString id = req.LeInformacao(1, 0).trimmed();
  // The field holds the amount in cents: "1250" becomes 12.50 and centavos 1250. A missing or
  // unreadable field counts as 0.
  const Currency valor = MoedaDeCentavosTef(kvtef::InteiroDoCampo(req.LeInformacao(3, 0)).value_or(0));
  const qint64 centavos = CentavosTef(valor);
  registraPedido(pasta_, cab + QLatin1Char(' ') + QString::number(centavos));
  const int atraso = lerControle(pasta_, QStringLiteral("atraso")).toInt();
  // The delay falls before the status, so status and answer are both late.
  if (atraso > 0) std::this_thread::sleep_for(std::chrono::milliseconds(atraso));

  const bool statusOutro = consomeControle(pasta_, QStringLiteral("status_outro"));
  QList<LancamentoGateway> livro = Livro(pasta_);
  const QString nsuPedido = req.LeInformacao(12, 0).trimmed();
  // Finds a transaction by its number, or gives null. The pointer goes into the list, so it must
  // be used before something is appended.
  auto acha = [&](const QString& nsu) -> LancamentoGateway* {
    for (auto& l : livro)
      if (l.NSU == nsu) return &l;
    return nullptr;
  };
  // A confirmation or an undoing is in the book before its status is written, as
  // a manager records it before it acknowledges: whoever reads the book after the
  // program's wait finds it there.
  if (!statusOutro && (cab == QLatin1String("CNF") || cab == QLatin1String("NCN"))) {
    if (LancamentoGateway* l = acha(nsuPedido)) {
      if (cab == QLatin1String("CNF")) {
        // The counters grow with each message while the state leaves "pendente" once: a second CNF
        // shows as 2, and a CNF after an undoing leaves "desfeita". An unknown number changes
        // nothing.
        ++l->CNF;
        if (l->Estado == QLatin1String("pendente")) l->Estado = QStringLiteral("confirmada");
      } else {
        ++l->NCN;
        if (l->Estado == QLatin1String("pendente")) l->Estado = QStringLiteral("desfeita");
      }
      gravaLivro(pasta_, livro);
    }
  }

  TKvTEFArquivo sts;
  sts.GravaInformacao(0, 0, cab);
  // The stray digit makes the status belong to another request: "1234" goes out as "12349".
  sts.GravaInformacao(1, 0, statusOutro ? id + QStringLiteral("9") : id);
  sts.GravaInformacao(999, 999, QStringLiteral("0"));
  gravaStatusCru(pasta_, sts, arq_.ArqSTS);
  // The request as taken, for the tests that read its lines (after the status,
  // so the program's wait for it is as short as without this copy).
  req.GravarArquivo(QDir(pasta_).filePath(QStringLiteral("requisicao_") + cab + QStringLiteral(".tef")));
  // A status of another request: this request is not answered.
  if (statusOutro) return true;

  // An activity check is complete with its status; no answer file follows.
  if (cab == QLatin1String("ATV")) return true;
  if (cab == QLatin1String("CNF") || cab == QLatin1String("NCN")) return true;
  // The value "1" silences every request that gets this far, while a list such as "1250,300"
  // silences those amounts in cents. The return comes before the book is touched, so such a
  // payment leaves no entry.
  const QString semResposta = lerControle(pasta_, QStringLiteral("sem_resposta"));
  if (semResposta == QLatin1String("1") ||
      semResposta.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(QString::number(centavos)))
    return true;

  TKvTEFArquivo resp;
  resp.GravaInformacao(0, 0, cab);
  resp.GravaInformacao(1, 0, id);
  resp.GravaInformacao(999, 999, QStringLiteral("0"));
  // The next number follows the size of the book: four entries give "000005". Entries are not
  // removed by the gateway, so numbers do not repeat within a folder.
  const QString nsu = QString::number(livro.size() + 1).rightJustified(6, QLatin1Char('0'));
  const QDateTime agora = QDateTime::currentDateTime();
  bool aprovou = false;
  if (cab == QLatin1String("CRT") || cab == QLatin1String("CHQ")) {
    // Amounts in cents to decline, so a test refuses 12.50 with "1250". A declined payment gets a
    // message and no entry in the book.
    const QStringList recusas = lerControle(pasta_, QStringLiteral("recusar")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (recusas.contains(QString::number(centavos))) {
      resp.GravaInformacao(9, 0, QStringLiteral("5"));
      resp.GravaInformacao(30, 0, QStringLiteral("TRANSACAO NEGADA"));
    } else {
      aprovou = true;
      resp.GravaInformacao(2, 0, req.LeInformacao(2, 0).trimmed());
      resp.GravaInformacao(3, 0, kvtef::MoedaParaTexto(valor));
      resp.GravaInformacao(9, 0, QStringLiteral("0"));
      resp.GravaInformacao(10, 0, QStringLiteral("REDETESTE"));
      resp.GravaInformacao(10, 4, QStringLiteral("411111"));
      resp.GravaInformacao(10, 5, QStringLiteral("1111"));
      resp.GravaInformacao(11, 0, QStringLiteral("10"));
      resp.GravaInformacao(12, 0, nsu);
      resp.GravaInformacao(13, 0, QStringLiteral("AUT") + nsu);
      resp.GravaInformacao(22, 0, kvtef::DataParaTexto(agora.date()));
      resp.GravaInformacao(23, 0, kvtef::HoraParaTexto(agora.time()));
      resp.GravaInformacao(27, 0, QStringLiteral("FIN") + nsu);
      // Gives an approved cheque with a message in place of the receipt lines.
      if (cab == QLatin1String("CHQ") && lerControle(pasta_, QStringLiteral("chq_sem_comprovante")) == u"1") {
        resp.GravaInformacao(30, 0, QStringLiteral("CHEQUE APROVADO"));
      } else {
        resp.GravaInformacao(28, 0, QStringLiteral("3"));
        resp.GravaInformacao(29, 1, QStringLiteral("\"REDETESTE - COMPROVANTE\""));
        resp.GravaInformacao(29, 2, QStringLiteral("\"NSU: %1\"").arg(nsu));
        resp.GravaInformacao(29, 3, QStringLiteral("\"VALOR: %1\"").arg(double(valor), 0, 'f', 2));
      }
      resp.GravaInformacao(40, 0, QStringLiteral("VISA"));
      // A batch number as scripted ("12A": one that is no number).
      if (const QString lote = lerControle(pasta_, QStringLiteral("lote")); !lote.isEmpty())
        resp.GravaInformacao(14, 0, lote);
      gravaLinhasRoteirizadas(pasta_, resp);
      resp.GravaInformacao(600, 0, QStringLiteral("01.027.058/0001-91"));
      resp.GravaInformacao(601, 0, QStringLiteral("01"));
      resp.GravaInformacao(602, 0, QStringLiteral("AUT") + nsu);
      resp.GravaInformacao(603, 0, QStringLiteral("012"));
      // The PayGo layout adds three receipts, each as a line count followed by its lines: 710 with
      // 711, 712 with 713, 714 with 715. A count must match its lines, as 712 says 2 for 713-1 and
      // 713-2.
      if (layout_ == LayoutGateway::PayGo) {
        resp.GravaInformacao(737, 0, QStringLiteral("3"));
        resp.GravaInformacao(710, 0, QStringLiteral("1"));
        resp.GravaInformacao(711, 1, QStringLiteral("\"VIA REDUZIDA NSU %1\"").arg(nsu));
        resp.GravaInformacao(712, 0, QStringLiteral("2"));
        resp.GravaInformacao(713, 1, QStringLiteral("\"VIA CLIENTE\""));
        resp.GravaInformacao(713, 2, QStringLiteral("\"NSU %1\"").arg(nsu));
        resp.GravaInformacao(714, 0, QStringLiteral("1"));
        resp.GravaInformacao(715, 1, QStringLiteral("\"VIA LOJA NSU %1\"").arg(nsu));
        resp.GravaInformacao(739, 0, QStringLiteral("044"));
        resp.GravaInformacao(740, 0, QStringLiteral("411111******1234"));
        resp.GravaInformacao(729, 0, QStringLiteral("2"));
      }
      // Enters the book as pending, with the counters at their defaults; a later CNF or NCN
      // settles it.
      LancamentoGateway l{nsu, centavos, cab, QStringLiteral("pendente")};
      l.Segundo099 = req.LeInformacao(99, 0).trimmed() == QLatin1String("1");
      livro.append(l);
    }
  } else if (cab == QLatin1String("ADM")) {
    aprovou = true;
    resp.GravaInformacao(9, 0, QStringLiteral("0"));
    resp.GravaInformacao(10, 0, QStringLiteral("REDETESTE"));
    resp.GravaInformacao(12, 0, nsu);
    resp.GravaInformacao(27, 0, QStringLiteral("FIN") + nsu);
    resp.GravaInformacao(28, 0, QStringLiteral("2"));
    resp.GravaInformacao(29, 1, QStringLiteral("\"REDETESTE - ADMINISTRATIVO\""));
    resp.GravaInformacao(29, 2, QStringLiteral("\"NSU: %1\"").arg(nsu));
    gravaLinhasRoteirizadas(pasta_, resp);
    // An administrative operation is approved without looking at "recusar" and waits for its
    // confirmation like a payment, with 0 cents.
    livro.append({nsu, 0, cab, QStringLiteral("pendente")});
  } else if (cab == QLatin1String("CNC")) {
    // A cancellation marks the transaction whatever its state was, and answers 5 for a number not
    // in the book. It adds no entry, and scripted lines do not apply to it.
    if (LancamentoGateway* l = acha(nsuPedido)) {
      ++l->CNC;
      l->Estado = QStringLiteral("cancelada");
      resp.GravaInformacao(9, 0, QStringLiteral("0"));
    } else {
      resp.GravaInformacao(9, 0, QStringLiteral("5"));
    }
    resp.GravaInformacao(10, 0, QStringLiteral("REDETESTE"));
  } else {
    resp.GravaInformacao(9, 0, QStringLiteral("FF"));
  }
  // The book is saved before the answer is written, so whoever has seen the answer finds the
  // transaction there.
  gravaLivro(pasta_, livro);

  // Faulty answers first, when scripted: the program must drop them and wait on.
  const bool invalida = consomeControle(pasta_, QStringLiteral("resposta_invalida"));
  // The first fault wins: if both are scripted, "sem_fim" is not consumed and waits for a later
  // answer.
  const bool semFim = !invalida && consomeControle(pasta_, QStringLiteral("sem_fim"));
  if (invalida || semFim) {
    // The fault goes into a copy, so the true answer can still follow unchanged.
    TKvTEFArquivo ruim = resp;
    if (invalida) ruim.GravaInformacao(1, 0, id + QStringLiteral("7"));
    else ruim.GravaInformacao(999, 999, QString());
    gravaAtomico(ruim, arq_.ArqResp);
    // Waits for the program to remove the faulty file before the true answer takes its place, for
    // up to 5000 rounds of 2 ms, about 10 seconds. Para cuts the wait short.
    for (int i = 0; i < 5000 && QFileInfo::exists(arq_.ArqResp) && !parar_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (aprovou) gravaAprovadaCrua(pasta_, resp, arq_.ArqResp);
  else gravaAtomico(resp, arq_.ArqResp);
  // Leaves with the answer delivered and the transaction pending, so the program's confirmation
  // finds no gateway to take it.
  if (aprovou && consomeControle(pasta_, QStringLiteral("sair_apos_aprovar"))) return false;
  return true;
}

// TicketCar: status 517 (0 or an error code with its text), response with the receipt
// in 514/515 and the authorisation in 133. Nothing is confirmed.
bool GatewayTefTeste::passoTicketCar() {
  TKvTEFArquivo req;
  try {
    req.LerArquivo(arq_.ArqReq);
  } catch (...) {
    return true;
  }
  QFile::remove(arq_.ArqReq);
  const QString cab = req.LeInformacao(500, 0).trimmed();
  const qint64 centavos = kvtef::InteiroDoCampo(req.LeInformacao(510, 0)).value_or(0);
  // The noted line holds the heading, the cents and fields 507 and 519, separated by spaces.
  registraPedido(pasta_, cab + QLatin1Char(' ') + QString::number(centavos) + QLatin1Char(' ') +
                            req.LeInformacao(507, 0).trimmed() + QLatin1Char(' ') + req.LeInformacao(519, 0).trimmed());
  QList<LancamentoGateway> livro = Livro(pasta_);
  const QString nsu = QString::number(livro.size() + 1).rightJustified(6, QLatin1Char('0'));
  TKvTEFArquivo sts, resp;
  const QStringList recusas = lerControle(pasta_, QStringLiteral("recusar")).split(QLatin1Char(','), Qt::SkipEmptyParts);
  // A refusal is told in the status alone; no answer file is written.
  if (recusas.contains(QString::number(centavos))) {
    sts.GravaInformacao(517, 0, QStringLiteral("3"));
    sts.GravaInformacao(517, 1, QStringLiteral("CARTAO BLOQUEADO"));
  } else {
    sts.GravaInformacao(517, 0, QStringLiteral("0"));
    resp.GravaInformacao(133, 0, QStringLiteral("AUT") + nsu);
    resp.GravaInformacao(514, 0, QStringLiteral("2"));
    resp.GravaInformacao(515, 1, QStringLiteral("\"TICKETCAR %1\"").arg(cab));
    resp.GravaInformacao(515, 2, QStringLiteral("\"AUT %1\"").arg(nsu));
    gravaLinhasRoteirizadas(pasta_, resp);
    livro.append({nsu, centavos, cab, QStringLiteral("aprovada")});
    gravaLivro(pasta_, livro);
    gravaAprovadaCrua(pasta_, resp, arq_.ArqResp);
  }
  sts.GravaInformacao(999, 999, QStringLiteral("0"));
  // The status goes out after the answer here, so a program that has seen an approval in it finds
  // the answer already in place.
  gravaStatusCru(pasta_, sts, arq_.ArqSTS);
  return true;
}

// Banese: one-line requests; the status file's presence acknowledges; the response's
// first line holds the return code at 19-20 and the receipt from 25 in 40-character
// pieces. "CF0000TTTT00" confirms the last transaction.
bool GatewayTefTeste::passoBanese() {
  QFile f(arq_.ArqReq);
  if (!f.open(QIODevice::ReadOnly)) return true;
  const QString linha = QString::fromLatin1(f.readAll()).trimmed();
  f.close();
  QFile::remove(arq_.ArqReq);
  registraPedido(pasta_, linha);
  QList<LancamentoGateway> livro = Livro(pasta_);
  // A confirmation carries no number, so it applies to the last entry. It gets neither status nor
  // answer, and on an empty book it does nothing.
  if (linha.startsWith(QLatin1String("CF0000TTTT00"))) {
    if (!livro.isEmpty()) {
      ++livro.last().CNF;
      livro.last().Estado = QStringLiteral("confirmada");
      gravaLivro(pasta_, livro);
    }
    return true;
  }
  // The text goes to a side file first and is renamed once closed, so the program does not read a
  // partial one.
  auto grava = [](const QString& nome, const QString& texto) {
    QFile s(nome + QStringLiteral(".gw"));
    s.open(QIODevice::WriteOnly | QIODevice::Truncate);
    s.write(texto.toLatin1());
    s.close();
    QFile::remove(nome);
    QFile::rename(s.fileName(), nome);
  };
  grava(arq_.ArqSTS, QStringLiteral("OK\r\n"));
  const QString nsu = QString::number(livro.size() + 1).rightJustified(6, QLatin1Char('0'));
  // The amount in cents starts at the twelfth character; text there that is no number gives 0.
  const qint64 centavos = linha.mid(11).toLongLong();
  const QStringList recusas = lerControle(pasta_, QStringLiteral("recusar")).split(QLatin1Char(','), Qt::SkipEmptyParts);
  // Eighteen characters, then the two-digit code at 19 and 20, then four spaces bring the text to
  // column 25.
  QString primeira = QStringLiteral("BANESE").leftJustified(18, QLatin1Char(' '));
  if (recusas.contains(QString::number(centavos))) {
    primeira += QStringLiteral("05    SALDO INSUFICIENTE");
  } else {
    // Each receipt line is padded to 40 characters, because the reader cuts by position: the first
    // piece runs from 25 to 64 and the second starts at 65.
    primeira += QStringLiteral("00    ") + QStringLiteral("BANESECARD %1").arg(linha.mid(10, 1)).leftJustified(40, QLatin1Char(' ')) +
                QStringLiteral("NSU %1 VALOR %2").arg(nsu).arg(centavos).leftJustified(40, QLatin1Char(' '));
    livro.append({nsu, centavos, linha.left(11), QStringLiteral("pendente")});
    gravaLivro(pasta_, livro);
  }
  grava(arq_.ArqResp, primeira + QStringLiteral("\r\n"));
  return true;
}

// Runs the gateway as a process. Arguments come in pairs of name and value; a last name without a
// value and unknown names are ignored, and a layout not listed here falls back to Dial. A missing
// path ends with code 2, the other exits with 0.
int GatewayTefTeste::Principal(int argc, char** argv) {
  QString pasta, req, sts, resp;
  LayoutGateway layout = LayoutGateway::Dial;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QString chave = QString::fromLocal8Bit(argv[i]), valor = QString::fromLocal8Bit(argv[i + 1]);
    if (chave == QLatin1String("--pasta")) pasta = valor;
    else if (chave == QLatin1String("--req")) req = valor;
    else if (chave == QLatin1String("--sts")) sts = valor;
    else if (chave == QLatin1String("--resp")) resp = valor;
    else if (chave == QLatin1String("--layout"))
      layout = valor == QLatin1String("paygo") ? LayoutGateway::PayGo
               : valor == QLatin1String("auttar") ? LayoutGateway::Auttar
                                                   : LayoutGateway::Dial;
  }
  if (pasta.isEmpty() || req.isEmpty() || sts.isEmpty() || resp.isEmpty()) return 2;
  GatewayTefTeste g(pasta, {req, sts, resp}, layout);
  // Ends by itself after a minute without requests, so a test that dies leaves no
  // gateway behind.
  QDateTime ultimo = QDateTime::currentDateTime();
  for (;;) {
    // The constructor has created this folder, so its absence means it was removed since.
    if (!QFileInfo::exists(pasta)) return 0;  // the test that started it is gone
    // Looked at before Passo, which removes the request it takes; afterwards the file would no
    // longer show that there was one.
    const bool havia = QFileInfo::exists(req);
    if (!g.Passo()) return 0;
    if (havia) ultimo = QDateTime::currentDateTime();
    // secsTo counts whole seconds, so the exit comes once 61 have passed since the last request.
    if (ultimo.secsTo(QDateTime::currentDateTime()) > 60) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace kvtest

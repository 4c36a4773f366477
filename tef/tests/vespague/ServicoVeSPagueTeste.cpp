/*
 * Plays a payment service over TCP for tests, with scripted dialogues and a ledger kept in a
 * folder. Executa listens and hands one connection at a time to atende, which parses each message,
 * logs it and either moves the current dialogue on or settles a recorded transaction. Tests steer
 * it from outside through keys in controle.ini, some read once and removed, others in force while
 * they stay set, and check it through Livro and Pedidos. The dialogue and the open transactions
 * live in Estado, which belongs to the object, so they outlast a dropped connection. A finished
 * dialogue leaves a pending ledger row, which a later message confirms or undoes.
 */
#include "tef/tests/vespague/ServicoVeSPagueTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtest {

namespace {

// The length is given explicitly and must match the literal. When read back these lines hold no
// '=', so leMensagemServicoVeSPague skips them.
const QByteArray fimServicoVeSPague("\r\n\t\t\r\n\t\t\t\r\n\t\t\r\n\t", 16);

QString arquivoServicoVeSPague(const QString& pasta, const char* nome) { return QDir(pasta).filePath(QLatin1String(nome)); }

// Opens and syncs the file at each call, so a key that a test changes in another process is seen
// without a restart. An absent key and an empty one both read as empty.
QString controleServicoVeSPague(const QString& pasta, const QString& chave) {
  QSettings s(arquivoServicoVeSPague(pasta, "controle.ini"), QSettings::IniFormat);
  s.sync();
  return s.value(chave).toString();
}

// A key taken once: its value, and the key removed (or its count lowered).
QString consomeServicoVeSPague(const QString& pasta, const QString& chave, bool contagem = false) {
  QSettings s(arquivoServicoVeSPague(pasta, "controle.ini"), QSettings::IniFormat);
  s.sync();
  const QString v = s.value(chave).toString();
  if (v.isEmpty()) return v;
  // Returns the value from before the change. With contagem, "2" is returned and lowered to 1, the
  // next call returns "1" and removes the key, and the third finds nothing.
  if (contagem && v.toInt() > 1) s.setValue(chave, v.toInt() - 1);
  else s.remove(chave);
  s.sync();
  return v;
}

using MensagemServico = QList<QPair<QString, QString>>;

// The first match wins when a key is repeated, and an absent key cannot be told from an empty
// value.
QString valorServicoVeSPague(const MensagemServico& m, const QString& chave) {
  for (const auto& [k, v] : m)
    if (k == chave) return v;
  return {};
}

// Splits each line at its first '=', so a value may hold more of them; lines without a key are
// skipped. Spaces outside the quotes are trimmed, those inside are kept.
MensagemServico leMensagemServicoVeSPague(const QByteArray& bytes) {
  MensagemServico m;
  for (const QByteArray& linha : bytes.split('\n')) {
    QByteArray l = linha;
    if (l.endsWith('\r')) l.chop(1);
    const int p = int(l.indexOf('='));
    if (p <= 0) continue;
    QByteArray v = l.mid(p + 1).trimmed();
    // Just one quote goes from each end, so a list such as "a";"b" becomes a";"b, the same inner
    // form that listaServicoVeSPague builds.
    if (v.startsWith('"')) v.remove(0, 1);
    if (v.endsWith('"')) v.chop(1);
    m.append({QString::fromLatin1(l.left(p)), QString::fromLatin1(v)});
  }
  return m;
}

// Values are written as they are, without escaping, so a receipt's line breaks travel inside its
// quotes. Text must fit Latin-1, the encoding the reader uses too.
QByteArray escreveServicoVeSPague(const MensagemServico& m) {
  QByteArray r;
  for (const auto& [k, v] : m) r += k.toLatin1() + "=\"" + v.toLatin1() + "\"\r\n";
  return r + fimServicoVeSPague;
}

// Gives the list without its outer quotes, because escreveServicoVeSPague adds them: Sim and Não
// are joined as Sim";"Não and go out as "Sim";"Não".
QString listaServicoVeSPague(const QStringList& itens) {
  QStringList l;
  for (const QString& i : itens) l << i;
  return l.join(QStringLiteral("\";\""));
}

// The cents are padded to two digits: 1234 gives 12,34 and 5 gives 0,05.
QString dinheiroServicoVeSPague(qint64 centavos) {
  return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// Rounds instead of truncating, since a product such as 12.34 * 100 may fall just below 1234 in
// floating point. The text must have no thousands separator; text that is not a number gives 0.
qint64 centavosServicoVeSPague(const QString& t) {
  QString s = t.trimmed();
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  return qRound64(s.toDouble() * 100.0);
}

// Rewrites the whole ledger under another name and then swaps it in, so livro.txt is never seen
// half written. The old file is removed first because QFile::rename does not overwrite. Livro
// reads the seven fields by position, so both must keep the same order; a pending sale looks like
// 7|123401|Cartao Vender|1234|P|1| with the last field empty.
void gravaLivroServicoVeSPague(const QString& pasta, const QList<LancamentoVeSPague>& l) {
  QFile f(arquivoServicoVeSPague(pasta, "livro.txt.novo"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  for (const auto& x : l)
    f.write(QStringLiteral("%1|%2|%3|%4|%5|%6|%7\n")
                .arg(x.Sequencial)
                .arg(x.NSU, x.Transacao)
                .arg(x.Centavos)
                .arg(x.Estado)
                .arg(x.Parcelas)
                .arg(x.NSUOriginal)
                .toUtf8());
  f.close();
  QFile::remove(arquivoServicoVeSPague(pasta, "livro.txt"));
  QFile::rename(f.fileName(), arquivoServicoVeSPague(pasta, "livro.txt"));
}

void registraPedidoServicoVeSPague(const QString& pasta, const MensagemServico& m) {
  QFile f(arquivoServicoVeSPague(pasta, "pedidos.txt"));
  if (!f.open(QIODevice::Append)) return;
  QByteArray t;
  // A line break inside a value becomes a backslash and an n, because a real one would split the
  // entry and a blank line ends a request in Pedidos.
  for (const auto& [k, v] : m) t += (k + QLatin1Char('=') + v).toUtf8().replace('\n', "\\n") + '\n';
  f.write(t + '\n');
}

// One step of a dialogue. It is filled by position, so the order of the fields matters; those left
// empty, apart from Mensagem, are not sent to the client.
struct EtapaVeSPague {
  QString Mensagem, Tipo, Mascara, Video;
  QStringList Opcoes;
};

}  // namespace

struct ServicoVeSPagueTeste::Estado {
  QList<LancamentoVeSPague> livro;
  // The row numbers stay valid because rows are only appended to livro, never removed. The map
  // starts empty at each start, so rows left pending by an earlier run can be settled only by NSU,
  // through Administracao Pendente.
  QMap<int, int> abertas;  // sequence of a transaction waiting for its confirmation -> ledger row
  // The dialogue of the transaction being run.
  bool emDialogo = false;
  QString transacao, nsuPedido, opcao;
  int sequencia = 0;
  qint64 centavos = 0;
  // etapa is the position in the script, skipped steps included, while coleta counts the messages
  // really sent. In a debit sale step 3 is skipped, so step 4 goes out as collection 3.
  int etapa = 0, coleta = 0;
  QMap<int, QString> respostas;  // by step
  bool silencioso = false;
};

ServicoVeSPagueTeste::ServicoVeSPagueTeste(const QString& Pasta, const QString& Endereco, int Porta)
    : pasta_(Pasta), endereco_(Endereco), porta_(Porta), estado_(new Estado) {
  QDir().mkpath(pasta_);
  // Loads what an earlier run left in the folder, so the NSU numbering goes on from there and old
  // sales can still be cancelled.
  estado_->livro = Livro(pasta_);
}

ServicoVeSPagueTeste::~ServicoVeSPagueTeste() {
  // The thread uses the socket and the state, so it must be joined before either is released.
  Para();
  if (fdEscuta_ >= 0) ::close(fdEscuta_);
  delete estado_;
}

// Binding to port 0 lets the system choose a port, which getsockname then reads. The socket is
// closed before returning, so nothing keeps the port reserved for the caller.
int ServicoVeSPagueTeste::PortaLivre() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  socklen_t t = sizeof(a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &t);
  ::close(fd);
  return ntohs(a.sin_port);
}

// May be called again: Inicia calls it before starting the thread and Executa calls it once more,
// finding the socket already open. On failure the descriptor goes back to -1, so a later call
// tries afresh.
bool ServicoVeSPagueTeste::escuta() {
  if (fdEscuta_ >= 0) return true;
  fdEscuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int um = 1;
  ::setsockopt(fdEscuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof(um));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(quint16(porta_));
  ::inet_pton(AF_INET, endereco_.toLatin1().constData(), &a.sin_addr);
  if (::bind(fdEscuta_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(fdEscuta_, 4) != 0) {
    ::close(fdEscuta_);
    fdEscuta_ = -1;
    return false;
  }
  socklen_t t = sizeof(a);
  ::getsockname(fdEscuta_, reinterpret_cast<sockaddr*>(&a), &t);
  // With port 0 the system picks one, and porta_ must then hold the real number.
  porta_ = ntohs(a.sin_port);
  return true;
}

// Listens before the thread exists, so a client can connect as soon as this returns. If the
// address cannot be bound, no thread is started.
void ServicoVeSPagueTeste::Inicia() {
  if (!escuta()) return;
  parar_ = false;
  thread_ = std::thread([this] { Executa(); });
}

// The loops look at parar_ between polls of 50 ms, so the join normally takes little time, but an
// answer being delayed is waited for. The listening socket stays open, so Inicia can follow on the
// same port.
void ServicoVeSPagueTeste::Para() {
  parar_ = true;
  if (thread_.joinable()) thread_.join();
}

int ServicoVeSPagueTeste::Executa() {
  if (!escuta()) return 1;
  // Created only once the socket is listening, so whoever waits for this file can connect at once.
  QFile pronto(arquivoServicoVeSPague(pasta_, "pronto"));
  if (pronto.open(QIODevice::WriteOnly)) pronto.close();
  using relogio = std::chrono::steady_clock;
  auto ultimo = relogio::now();
  while (!parar_) {
    // The key is read without being removed: atende also stops on it, and this loop must still
    // find it there afterwards.
    if (!QFileInfo::exists(pasta_) || !controleServicoVeSPague(pasta_, QStringLiteral("sair")).isEmpty()) break;
    // A program left behind by a test that ended ends by itself.
    if (limiteOcioso_ > 0 && relogio::now() - ultimo > std::chrono::milliseconds(limiteOcioso_)) break;
    pollfd p{fdEscuta_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    ultimo = relogio::now();
    const int fd = ::accept4(fdEscuta_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Clients are served one after the other; another that connects meanwhile waits in the listen
    // queue.
    atende(fd);
    // Marked again after the connection ends, so the time spent serving a client does not count as
    // idle.
    ultimo = relogio::now();
  }
  return 0;
}

// Serves one connection until the client closes it or a stop is asked for. The lambdas build on
// each other: trata decides what a message is, proximaEtapa asks etapaDoDialogo for the next step,
// and concluiDialogo records the result when no step is left.
void ServicoVeSPagueTeste::atende(int fd) {
  Estado& e = *estado_;
  QByteArray buffer;
  auto responde = [&](const MensagemServico& m) {
    // Taken once, so the delay, in milliseconds, holds back a single answer.
    const QString atraso = consomeServicoVeSPague(pasta_, QStringLiteral("atraso"));
    if (!atraso.isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(atraso.toInt()));
    const QByteArray b = escreveServicoVeSPague(m);
    ::send(fd, b.constData(), size_t(b.size()), MSG_NOSIGNAL);
    // True even when the send fails; the connection is then left for recv in the reading loop to
    // end.
    return true;
  };
  auto gravaLivro = [&] { gravaLivroServicoVeSPague(pasta_, e.livro); };
  // The answer that ends a transaction (not in collection).
  auto fimDeTransacao = [&](int retorno, const QString& mensagem) {
    // Closing the dialogue here makes trata ignore collection answers that arrive later.
    e.emDialogo = false;
    MensagemServico m{{QStringLiteral("sequencial"), QString::number(e.sequencia)},
                      {QStringLiteral("retorno"), QString::number(retorno)},
                      {QStringLiteral("servico"), QStringLiteral("executar")}};
    if (!mensagem.isEmpty()) m.append({QStringLiteral("mensagem"), mensagem});
    return m;
  };
  // Fills x and returns true when the step exists for the current transaction; false makes
  // proximaEtapa try the next number. The numbers are also keys of respostas, read in trata and
  // concluiDialogo, so renumbering a step means changing those too.
  auto etapaDoDialogo = [&](int etapa, EtapaVeSPague& x) -> bool {
    const QString valor = dinheiroServicoVeSPague(e.centavos);
    if (e.transacao == QLatin1String("Cartao Vender")) {
      switch (etapa) {
        case 1:
          x = {QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("X"), {},
               QStringLiteral("Valor: R$ ") + valor + QStringLiteral("\r\nEscolha crédito ou débito"),
               {QStringLiteral("Credito"), QStringLiteral("Debito")}};
          return true;
        case 2: x = {QStringLiteral("SELECIONE A REDE"), QStringLiteral("X"), {}, {}, {QStringLiteral("REDE TESTE")}}; return true;
        case 3:
          // Debit has no instalments. The step is skipped but keeps its number, so the
          // confirmation is step 4 for both.
          if (e.respostas.value(1) != QLatin1String("Credito")) return false;
          x = {QStringLiteral("NUMERO DE PARCELAS"), QStringLiteral("N"), QStringLiteral("99"), {}, {}};
          return true;
        case 4:
          x = {QStringLiteral("CONFIRMA O VALOR R$ ") + valor + QStringLiteral(" ?"), QStringLiteral("X"), {}, {},
               {QStringLiteral("Sim"), QStringLiteral("Não")}};
          return true;
        case 5: x = {QStringLiteral("SOLICITANDO AUTORIZACAO, AGUARDE"), {}, {}, {}, {}}; return true;
        default: return false;
      }
    }
    if (e.transacao == QLatin1String("Cheque Consultar")) {
      if (etapa == 1) x = {QStringLiteral("DIGITE O CMC7"), QStringLiteral("X"), {}, {}, {}};
      else if (etapa == 2) x = {QStringLiteral("SOLICITANDO CONSULTA DO CHEQUE"), {}, {}, {}, {}};
      return etapa <= 2;
    }
    if (e.transacao == QLatin1String("Administracao Cancelar")) {
      switch (etapa) {
        case 1: x = {QStringLiteral("CANCELAMENTO DE VENDA"), {}, {}, {}, {}}; return true;
        case 2: x = {QStringLiteral("SELECIONE A REDE"), QStringLiteral("X"), {}, {}, {QStringLiteral("REDE TESTE")}}; return true;
        case 3: x = {QStringLiteral("DATA DA VENDA"), QStringLiteral("D"), QStringLiteral("99/99/9999"), {}, {}}; return true;
        case 4:
          // An NSU that came with the request is offered as the only option; otherwise the client
          // must type it. Either way the answer to step 4 is what concluiDialogo searches for.
          if (!e.nsuPedido.isEmpty()) x = {QStringLiteral("NSU"), QStringLiteral("X"), {}, {}, {e.nsuPedido}};
          else x = {QStringLiteral("NUMERO DO DOCUMENTO"), QStringLiteral("X"), {}, {}, {}};
          return true;
        case 5: x = {QStringLiteral("VALOR DA VENDA"), QStringLiteral("N"), {}, {}, {}}; return true;
        case 6:
          x = {controleServicoVeSPague(pasta_, QStringLiteral("solicitando_antes")).isEmpty()
                   ? QStringLiteral("CONFIRA OS DADOS")
                   : QStringLiteral("SOLICITANDO DADOS"),
               {}, {}, {}, {}};
          return true;
        case 7: x = {QStringLiteral("VALOR CANCELAMENTO"), QStringLiteral("N"), {}, {}, {}}; return true;
        case 8: x = {QStringLiteral("SOLICITANDO AUTORIZACAO"), {}, {}, {}, {}}; return true;
        default: return false;
      }
    }
    return false;
  };
  auto comprovante = [&](const QString& titulo, const QString& nsu, qint64 centavos, const QString& via) -> QString {
    return QStringLiteral("      REDE TESTE\r\n") + titulo + QStringLiteral("\r\n") + via +
           QStringLiteral("\r\nOperação aprovada - cartão nº ****1234\r\nVALOR: R$ ") +
           dinheiroServicoVeSPague(centavos) + QStringLiteral("\r\nNSU: ") + nsu +
           QStringLiteral("\r\nSão Paulo, 14/12/2026 10:30\r\n");
  };
  // The answer of a dialogue that reached its end.
  auto concluiDialogo = [&]() -> MensagemServico {
    // Numbers come from the ledger size, so they are repeatable and do not clash within a folder:
    // an empty ledger gives n = 1, NSU 123401, authorization A00001 and code 9001.
    const int n = int(e.livro.size()) + 1;
    const QString nsu = QString::number(123400 + n);
    MensagemServico m = fimDeTransacao(0, {});
    LancamentoVeSPague l;
    l.Sequencial = e.sequencia;
    l.NSU = nsu;
    l.Transacao = e.transacao;
    // Each row starts as P, pending. The confirmation makes it 0, an undo makes it 9, and a sale
    // whose cancellation is confirmed becomes C.
    l.Estado = QStringLiteral("P");
    if (e.transacao == QLatin1String("Administracao Cancelar")) {
      const QString original = e.respostas.value(4);
      int achou = -1;
      for (int i = 0; i < e.livro.size(); ++i)
        if (e.livro[i].NSU == original && e.livro[i].Estado == QLatin1String("0")) achou = i;
      // Only a confirmed sale can be cancelled; one that is pending, undone or already cancelled
      // is refused here, before any row is added.
      if (achou < 0) return fimDeTransacao(9, QStringLiteral("TRANSACAO NAO ENCONTRADA"));
      l.Centavos = centavosServicoVeSPague(e.respostas.value(7));
      // Only the link to the sale is kept for now. The sale itself changes to C when this
      // cancellation is confirmed.
      l.NSUOriginal = original;
      m.append({QStringLiteral("transacao_nsu"), nsu});
      m.append({QStringLiteral("transacao_rede"), QStringLiteral("REDE TESTE")});
      m.append({QStringLiteral("transacao_valor"), dinheiroServicoVeSPague(l.Centavos)});
      m.append({QStringLiteral("transacao_comprovante_1via"),
                comprovante(QStringLiteral("CANCELAMENTO DE VENDA"), nsu, l.Centavos, QStringLiteral("VIA CLIENTE"))});
      m.append({QStringLiteral("transacao_comprovante_2via"),
                comprovante(QStringLiteral("CANCELAMENTO DE VENDA"), nsu, l.Centavos, QStringLiteral("VIA LOJA"))});
    } else {
      l.Centavos = e.centavos;
      const bool credito = e.respostas.value(1) == QLatin1String("Credito");
      const bool cheque = e.transacao == QLatin1String("Cheque Consultar");
      // An empty or invalid number of instalments reads as 0 and is raised to 1, which also keeps
      // the division below from dividing by zero.
      l.Parcelas = credito ? qMax(1, e.respostas.value(3).toInt()) : 1;
      const QString titulo = cheque ? QStringLiteral("CONSULTA DE CHEQUE")
                             : credito ? QStringLiteral("CARTÃO DE CRÉDITO")
                                       : QStringLiteral("CARTÃO DE DÉBITO");
      m.append({QStringLiteral("transacao_administradora"), QStringLiteral("MASTERCARD")});
      m.append({QStringLiteral("transacao_autorizacao"), QStringLiteral("A%1").arg(n, 5, 10, QLatin1Char('0'))});
      m.append({QStringLiteral("transacao_codigo_vespague"), QString::number(9000 + n)});
      m.append({QStringLiteral("transacao_comprovante_1via"), comprovante(titulo, nsu, l.Centavos, QStringLiteral("VIA CLIENTE"))});
      m.append({QStringLiteral("transacao_comprovante_2via"), comprovante(titulo, nsu, l.Centavos, QStringLiteral("VIA LOJA"))});
      m.append({QStringLiteral("transacao_comprovante_resumido"), QStringLiteral("NSU ") + nsu});
      m.append({QStringLiteral("transacao_data"), QStringLiteral("2026-12-14 10:30:15.250")});
      m.append({QStringLiteral("transacao_nsu"), nsu});
      m.append({QStringLiteral("transacao_rede"), QStringLiteral("REDE TESTE")});
      m.append({QStringLiteral("transacao_valor"), dinheiroServicoVeSPague(l.Centavos)});
      if (const QString saque = controleServicoVeSPague(pasta_, QStringLiteral("saque")); !saque.isEmpty())
        m.append({QStringLiteral("transacao_valor_saque"), saque});
      if (!cheque) {
        m.append({QStringLiteral("transacao_tipo_cartao"), credito ? QStringLiteral("Credito") : QStringLiteral("Debito")});
        m.append({QStringLiteral("transacao_produto"), credito ? QStringLiteral("CRÉDITO") : QStringLiteral("DÉBITO")});
        m.append({QStringLiteral("transacao_pagamento"), l.Parcelas > 1 ? QStringLiteral("Parcelado") : QStringLiteral("A vista")});
      }
      if (l.Parcelas > 1) {
        m.append({QStringLiteral("transacao_financiado"), QStringLiteral("Estabelecimento")});
        m.append({QStringLiteral("transacao_parcela"), QString::number(l.Parcelas)});
        // Both lists open with the whole sale, its total and its date, and the instalments follow.
        // For 10,00 in 3 the values are 10,00, 3,33, 3,33 and 3,34, and the dates run from
        // 14/12/2026 to 14/03/2027.
        QStringList valores{dinheiroServicoVeSPague(l.Centavos)}, datas{QStringLiteral("14/12/2026")};
        qint64 resto = l.Centavos;
        for (int i = 1; i <= l.Parcelas; ++i) {
          // The last instalment takes what is left, so the parts add up to the total: 1000 / 3
          // gives 333 twice and then 334.
          const qint64 c = i == l.Parcelas ? resto : l.Centavos / l.Parcelas;
          resto -= c;
          valores << dinheiroServicoVeSPague(c);
          datas << QDate(2026, 12, 14).addMonths(i).toString(QStringLiteral("dd/MM/yyyy"));
        }
        m.append({QStringLiteral("transacao_parcela_valor"), listaServicoVeSPague(valores)});
        m.append({QStringLiteral("transacao_parcela_vencimento"), listaServicoVeSPague(datas)});
      }
      // Lets a test alter the answer through entries separated by '|'. nome=valor replaces the
      // fields of that name, or adds one if there is none; +nome=valor adds another even when the
      // name exists. It runs last so that it can reach the fields set above, and the ledger row is
      // not affected.
      for (const QString& t : controleServicoVeSPague(pasta_, QStringLiteral("campos")).split(u'|', Qt::SkipEmptyParts)) {
        const bool outraVez = t.startsWith(u'+');
        const QString nome = t.mid(outraVez ? 1 : 0).section(u'=', 0, 0), valor = t.section(u'=', 1);
        bool posto = false;
        if (!outraVez)
          for (auto& [k, v] : m)
            if (k == nome) {
              v = valor;
              posto = true;
            }
        if (!posto) m.append({nome, valor});
      }
    }
    e.livro.append(l);
    e.abertas[e.sequencia] = int(e.livro.size()) - 1;
    // Saved before the answer goes out, so the pending row is on disk even if the client never
    // receives it.
    gravaLivro();
    return m;
  };
  // The next collection step of the dialogue, or its end.
  auto proximaEtapa = [&]() -> MensagemServico {
    EtapaVeSPague x;
    // Advances at least one step and passes over those that do not exist. The limit of 9 must stay
    // at or above the longest script, which has 8 steps; running past it is what ends the
    // dialogue.
    for (++e.etapa; e.etapa <= 9; ++e.etapa)
      if (etapaDoDialogo(e.etapa, x)) break;
    if (e.etapa > 9) return concluiDialogo();
    ++e.coleta;
    MensagemServico m{{QStringLiteral("automacao_coleta_sequencial"), QString::number(e.coleta)},
                      {QStringLiteral("automacao_coleta_retorno"), QStringLiteral("0")},
                      {QStringLiteral("automacao_coleta_mensagem"), x.Mensagem}};
    if (!x.Tipo.isEmpty()) m.append({QStringLiteral("automacao_coleta_tipo"), x.Tipo});
    if (!x.Mascara.isEmpty()) m.append({QStringLiteral("automacao_coleta_mascara"), x.Mascara});
    if (!x.Opcoes.isEmpty()) m.append({QStringLiteral("automacao_coleta_opcao"), listaServicoVeSPague(x.Opcoes)});
    if (!x.Video.isEmpty()) m.append({QStringLiteral("automacao_coleta_video_mensagem"), x.Video});
    return m;
  };
  // One message received; false when the connection is to be dropped.
  auto trata = [&](const QByteArray& bytes) -> bool {
    const MensagemServico m = leMensagemServicoVeSPague(bytes);
    if (m.isEmpty()) return true;
    registraPedidoServicoVeSPague(pasta_, m);
    // Forgets the open sequences but leaves their rows pending, so a confirmation by sequence
    // fails afterwards while Administracao Pendente still works.
    if (!consomeServicoVeSPague(pasta_, QStringLiteral("esquecer")).isEmpty()) e.abertas.clear();
    const QString servico = valorServicoVeSPague(m, QStringLiteral("servico"));
    const int seq = valorServicoVeSPague(m, QStringLiteral("sequencial")).toInt();
    // Answers with the sequence the test chose and retorno 2. The request is already logged, but
    // has no other effect.
    const QString recusa = consomeServicoVeSPague(pasta_, QStringLiteral("recusar_sequencia"));
    if (!recusa.isEmpty())
      return responde({{QStringLiteral("sequencial"), recusa}, {QStringLiteral("retorno"), QStringLiteral("2")},
                       {QStringLiteral("servico"), servico}});
    const QString coletaSeq = valorServicoVeSPague(m, QStringLiteral("automacao_coleta_sequencial"));
    // This field marks the answer to a collection step, so it is checked before servico.
    if (!coletaSeq.isEmpty()) {
      const int retorno = valorServicoVeSPague(m, QStringLiteral("automacao_coleta_retorno")).toInt();
      if (!e.emDialogo && !e.silencioso) return true;
      if (retorno == 9) {
        e.silencioso = false;
        return responde(fimDeTransacao(9, QStringLiteral("OPERACAO CANCELADA")));
      }
      // Swallows one answer without storing it or moving on, so an answer sent again still belongs
      // to the same step.
      if (!consomeServicoVeSPague(pasta_, QStringLiteral("silencio_coleta")).isEmpty()) {
        e.silencioso = true;
        return true;
      }
      e.respostas[e.etapa] = valorServicoVeSPague(m, QStringLiteral("automacao_coleta_informacao"));
      if (e.transacao == QLatin1String("Cartao Vender") && e.etapa == 4 && e.respostas[4] != QLatin1String("Sim"))
        return responde(fimDeTransacao(9, QStringLiteral("OPERACAO CANCELADA")));
      if (e.transacao == QLatin1String("Cartao Vender") && e.etapa == 5) {
        // A list of amounts in cents, looked up once the client has answered the authorization
        // step: with 1234 in it, a sale of 12,34 is denied and leaves no ledger row. The key is
        // not removed, so it applies to later sales too.
        const QStringList recusados =
            controleServicoVeSPague(pasta_, QStringLiteral("recusar")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (recusados.contains(QString::number(e.centavos)))
          return responde(fimDeTransacao(9, QStringLiteral("TRANSACAO NEGADA")));
      }
      return responde(proximaEtapa());
    }
    const int retorno = valorServicoVeSPague(m, QStringLiteral("retorno")).toInt();
    if (servico == QLatin1String("iniciar")) {
      const QString baixa = consomeServicoVeSPague(pasta_, QStringLiteral("baixar_sequencia"));
      return responde({{QStringLiteral("sequencial"), baixa.isEmpty() ? QString::number(seq) : baixa},
                       {QStringLiteral("retorno"), QStringLiteral("1")},
                       {QStringLiteral("servico"), servico}});
    }
    if (servico == QLatin1String("finalizar")) {
      // The key holds how many times to refuse: with 2, two requests get retorno 3 and the third
      // gets 1.
      const bool recusa3 = !consomeServicoVeSPague(pasta_, QStringLiteral("finalizar_recusa"), true).isEmpty();
      return responde({{QStringLiteral("sequencial"), QString::number(seq)},
                       {QStringLiteral("retorno"), recusa3 ? QStringLiteral("3") : QStringLiteral("1")},
                       {QStringLiteral("servico"), servico}});
    }
    if (servico == QLatin1String("consultar"))
      return responde({{QStringLiteral("sequencial"), QString::number(seq)},
                       {QStringLiteral("retorno"), QStringLiteral("1")},
                       {QStringLiteral("servico"), servico},
                       {QStringLiteral("mensagem"),
                        listaServicoVeSPague({QStringLiteral("Cartao Vender"), QStringLiteral("Cheque Consultar"),
                                              QStringLiteral("Administracao Pendente"),
                                              QStringLiteral("Administracao Cancelar")})}});
    if (servico != QLatin1String("executar"))
      return responde({{QStringLiteral("sequencial"), QString::number(seq)}, {QStringLiteral("retorno"), QStringLiteral("5")},
                       {QStringLiteral("servico"), servico}});
    const QString transacao = valorServicoVeSPague(m, QStringLiteral("transacao"));
    // In executar, retorno separates closing a transaction from starting one. A missing retorno
    // reads as 0 and lands here, so a request for a new transaction must carry a value other than
    // 0 and 9.
    if (retorno == 0 || retorno == 9) {
      // Confirmation or undo of an open transaction, by its sequence.
      if (!e.abertas.contains(seq))
        return responde({{QStringLiteral("sequencial"), QString::number(seq)}, {QStringLiteral("retorno"), QStringLiteral("5")},
                         {QStringLiteral("servico"), servico},
                         {QStringLiteral("mensagem"), QStringLiteral("TRANSACAO NAO ENCONTRADA")}});
      // Taking the entry out means that a repeated confirmation or undo is answered as not found
      // and cannot change the row again.
      LancamentoVeSPague& l = e.livro[e.abertas.take(seq)];
      l.Estado = QString::number(retorno);
      // Undoing a cancellation leaves the sale as 0, so it can be cancelled again.
      if (retorno == 0 && !l.NSUOriginal.isEmpty())
        for (auto& o : e.livro)
          if (o.NSU == l.NSUOriginal) o.Estado = QStringLiteral("C");
      gravaLivro();
      return responde({{QStringLiteral("sequencial"), QString::number(seq)}, {QStringLiteral("retorno"), QStringLiteral("1")},
                       {QStringLiteral("servico"), servico}});
    }
    e.emDialogo = true;
    e.transacao = transacao;
    e.sequencia = seq;
    e.centavos = centavosServicoVeSPague(valorServicoVeSPague(m, QStringLiteral("transacao_valor")));
    e.nsuPedido = valorServicoVeSPague(m, QStringLiteral("transacao_nsu"));
    e.opcao = valorServicoVeSPague(m, QStringLiteral("transacao_opcao"));
    e.etapa = e.coleta = 0;
    e.respostas.clear();
    // The transaction counts as started, but the client gets no answer and has to give up waiting
    // by itself.
    if (!consomeServicoVeSPague(pasta_, QStringLiteral("silencio")).isEmpty()) {
      e.silencioso = true;
      return true;
    }
    // Sends whole blocks of 64 KiB until at least the requested number of bytes is out: 100000
    // gives two blocks, 131072 bytes. They form no valid message.
    if (const QString n = consomeServicoVeSPague(pasta_, QStringLiteral("inundar")); !n.isEmpty()) {
      const QByteArray bloco(64 * 1024, 'x');
      for (qint64 enviados = 0; enviados < n.toLongLong(); enviados += bloco.size())
        if (::send(fd, bloco.constData(), size_t(bloco.size()), MSG_NOSIGNAL) < 0) break;
      e.silencioso = true;
      return true;
    }
    if (transacao == QLatin1String("Administracao Pendente")) {
      int achou = -1;
      // Searches the ledger rather than the open sequences, so it also finds transactions left
      // pending before a restart. An empty NSU matches nothing.
      for (int i = 0; i < e.livro.size(); ++i)
        if (!e.nsuPedido.isEmpty() && e.livro[i].NSU == e.nsuPedido && e.livro[i].Estado == QLatin1String("P")) achou = i;
      if (achou < 0) return responde(fimDeTransacao(5, QStringLiteral("NENHUMA TRANSACAO PENDENTE")));
      e.livro[achou].Estado = e.opcao == QLatin1String("Confirmar") ? QStringLiteral("0") : QStringLiteral("9");
      // Drops the sequence of the row just settled; otherwise a later confirmation by sequence
      // could change its state again.
      for (auto it = e.abertas.begin(); it != e.abertas.end();)
        it = it.value() == achou ? e.abertas.erase(it) : std::next(it);
      gravaLivro();
      return responde(fimDeTransacao(1, QStringLiteral("PENDENCIA TRATADA")));
    }
    // Must be refused here: an unknown name has no steps, so proximaEtapa would go straight to the
    // end and record it as a completed sale.
    if (transacao != QLatin1String("Cartao Vender") && transacao != QLatin1String("Cheque Consultar") &&
        transacao != QLatin1String("Administracao Cancelar"))
      return responde(fimDeTransacao(5, QStringLiteral("TRANSACAO DESCONHECIDA")));
    return responde(proximaEtapa());
  };

  bool aberta = true;
  while (aberta && !parar_) {
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, 50);
    if (n == 0) {
      if (!QFileInfo::exists(pasta_) || !controleServicoVeSPague(pasta_, QStringLiteral("sair")).isEmpty()) break;
      if (!consomeServicoVeSPague(pasta_, QStringLiteral("reset")).isEmpty()) {
        // Reset under the idle client: its next send finds the connection gone.
        linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
        ::close(fd);
        // Written after the close, so a test that sees this file knows the connection is gone. The
        // return avoids the second close at the end of the function.
        QFile f(arquivoServicoVeSPague(pasta_, "reiniciada"));
        if (f.open(QIODevice::WriteOnly)) f.close();
        return;
      }
      continue;
    }
    char buf[4096];
    const ssize_t r = ::recv(fd, buf, sizeof(buf), 0);
    if (r <= 0) break;
    buffer.append(buf, r);
    // A message is what arrives in one go: the client sends each in one write.
    for (;;) {
      // Reads on until 20 ms pass with nothing new, which joins messages longer than the buffer.
      // Two messages sent within that gap would be read as one, so the client must wait for each
      // answer.
      pollfd q{fd, POLLIN, 0};
      if (::poll(&q, 1, 20) <= 0) break;
      const ssize_t s = ::recv(fd, buf, sizeof(buf), 0);
      if (s <= 0) break;
      buffer.append(buf, s);
    }
    aberta = trata(buffer);
    buffer.clear();
  }
  ::close(fd);
}

// A missing file gives an empty ledger. Lines with fewer than seven fields are skipped, among them
// the empty piece after the last line break.
QList<LancamentoVeSPague> ServicoVeSPagueTeste::Livro(const QString& Pasta) {
  QList<LancamentoVeSPague> l;
  QFile f(arquivoServicoVeSPague(Pasta, "livro.txt"));
  if (!f.open(QIODevice::ReadOnly)) return l;
  for (const QByteArray& linha : f.readAll().split('\n')) {
    const QStringList c = QString::fromUtf8(linha).split(QLatin1Char('|'));
    if (c.size() < 7) continue;
    l.append({c[0].toInt(), c[1], c[2], c[3].toLongLong(), c[4], c[5].toInt(), c[6]});
  }
  return l;
}

// Rebuilds one map per block of lines, with a blank line closing each. A key repeated in a request
// keeps its last value here, and escaped line breaks stay escaped.
QList<QMap<QString, QString>> ServicoVeSPagueTeste::Pedidos(const QString& Pasta) {
  QList<QMap<QString, QString>> r;
  QFile f(arquivoServicoVeSPague(Pasta, "pedidos.txt"));
  if (!f.open(QIODevice::ReadOnly)) return r;
  QMap<QString, QString> atual;
  for (const QByteArray& linha : f.readAll().split('\n')) {
    if (linha.isEmpty()) {
      if (!atual.isEmpty()) r << atual;
      atual.clear();
      continue;
    }
    const QString t = QString::fromUtf8(linha);
    const int p = int(t.indexOf(QLatin1Char('=')));
    atual.insert(t.left(p), t.mid(p + 1));
  }
  if (!atual.isEmpty()) r << atual;
  return r;
}

// Creates the folder if needed, so keys can be set before the service starts. An empty value
// removes the key, and the sync puts the change on disk for a running service to find.
void ServicoVeSPagueTeste::Controle(const QString& Pasta, const QString& Chave, const QString& Valor) {
  QDir().mkpath(Pasta);
  QSettings s(arquivoServicoVeSPague(Pasta, "controle.ini"), QSettings::IniFormat);
  if (Valor.isEmpty()) s.remove(Chave);
  else s.setValue(Chave, Valor);
  s.sync();
}

// Exits with 2 when the arguments or the folder are missing, otherwise with the result of Executa:
// 1 if it could not listen, 0 after a normal stop.
int ServicoVeSPagueTeste::Principal(int argc, char** argv) {
  const QString pasta = qEnvironmentVariable("KV_VESPAGUE_PASTA");
  if (argc < 3 || pasta.isEmpty()) return 2;
  // Started by a test without waiting: it must not hold the test's output open.
  const int nulo = ::open("/dev/null", O_WRONLY);
  if (nulo >= 0) {
    ::dup2(nulo, 1);
    ::dup2(nulo, 2);
    ::close(nulo);
  }
  ServicoVeSPagueTeste s(pasta, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt());
  // Thirty seconds without a client end the program; Executa applies the limit only when it is
  // above zero.
  s.limiteOcioso_ = 30000;
  return s.Executa();
}

}  // namespace kvtest

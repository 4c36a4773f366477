#include "finance/BoletoBancarioRegras.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QUuid>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <algorithm>

#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesGenericas_Log.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvBoletoLayout.h"
#include "finance/boleto/KvBoletoTexto.h"
#include "common/UntFuncoesImpressao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/CprDB.h"
#include "finance/CprOperacoesRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoLote.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace boletobancario {

namespace {

using kvboleto::TKvBoleto;
using kvboleto::TKvTitulo;

// The first row's columns of a select with bound values; false without a row.
bool linhaBoleto(TZQuery& Z, TZConnection* Conexao, const QString& Sql, const ParametrosSql& P) {
  if (!AbreConsultaParametros(&Z, Conexao, Sql, P)) throw EKvErro(QStringLiteral("Não foi possível ler: ") + Sql);
  Z.First();
  return !Z.Eof();
}

QString campoBoleto(TZQuery& Z, const char* Nome) { return Z.FieldByName(QLatin1String(Nome))->AsString(); }

// A receivable's kind as the slips read it: open 2 and received 4, or the kind's
// letter of old rows ("B" open, "D" received), which the accounts list shows as
// such until the rows are sorted again; 0 for any other kind.
constexpr const char* kTiposRecebivelBoleto = "('2','4','B','D')";
constexpr const char* kTiposAbertoBoleto = "('2','B')";
int TipoRecebivelBoleto(const QString& Tipo) {
  const QString t = Tipo.trimmed().toUpper();
  if (t == u"2" || t == u"B") return 2;
  if (t == u"4" || t == u"D") return 4;
  return 0;
}

// A counter as stored: trimmed, the first ".", "/" or "*" removed; 0 when not a number.
qint64 contadorBoleto(QString Texto) {
  Texto = Texto.trimmed();
  for (QChar c : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('*')}) {
    const int i = Texto.indexOf(c);
    if (i >= 0) Texto.remove(i, 1);
  }
  bool ok = false;
  const qint64 n = Texto.toLongLong(&ok);
  return ok && n >= 0 ? n : 0;
}

// Number and check digit of a branch or account typed "1234-5".
// "12345-6": the number and its check digit; a text without a dash is the number
// alone (an account typed "123456" is no check digit without a number).
void separaDigitoBoleto(const QString& Texto, QString& Numero, QString& Digito) {
  const int i = Texto.indexOf(u'-');
  Numero = (i < 0 ? Texto : Texto.left(i)).trimmed();
  Digito = i < 0 ? QString() : Texto.mid(i + 1).left(20).trimmed();
}

QDate dataBoleto(TDateTime D) { return D > 0 ? DateToQDate(D) : QDate(); }

// The rows one statement reads or writes at a time.
constexpr qsizetype LoteSqlBoleto = 1000;
QVariant dataSqlBoleto(TDateTime D) { return D > 0 ? QVariant(DateToQDate(D)) : QVariant(); }

// The rows of Valores as a table x of the named columns, for a statement to join
// (its texts compared as the server compares the columns they meet).
QString tabelaValoresBoleto(const QList<QVariantList>& Valores, const QString& Colunas, ParametrosSql& P) {
  return QStringLiteral("(with x (") + Colunas + QStringLiteral(") as (values ") + ParametrosLinhas(Valores, P) +
         QStringLiteral(") select * from x) x");
}

// A value as a prepared statement's text is bound: dates as the server writes them,
// numbers in their shortest exact form, no value as null.
kv::ValorLote valorLoteBoleto(const QVariant& V) {
  if (!V.isValid() || V.isNull()) return std::nullopt;
  switch (V.typeId()) {
    case QMetaType::QDate:
      return V.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    case QMetaType::QDateTime:
      return V.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = V.toDouble();
      if (!std::isfinite(d)) return std::nullopt;
      char buf[64];
      const auto r = std::to_chars(buf, buf + sizeof buf, d);
      return QByteArray(buf, r.ptr - buf);
    }
    default:
      return V.toString().toUtf8();
  }
}

// The settlement step by step (a benchmark's check).
bool& passoAPassoDaBaixa() {
  static bool p = false;
  return p;
}

// The rows of Linhas (values in the order of Colunas) inserted into Tabela, hundreds
// a prepared statement with the values bound (PorComando fewer).
void insereLinhasBoleto(TZConnection& Conexao, const QString& Tabela, const QStringList& Colunas,
                        const QList<QVariantList>& Linhas, qsizetype PorComando = LoteSqlBoleto / 2) {
  QList<kv::ColunaLida> colunas;
  for (const QString& c : Colunas) colunas.append({c, false});
  kv::TInsercaoEmLote insere(Conexao, Tabela, colunas, PorComando);
  for (const QVariantList& l : Linhas)
    for (qsizetype c = 0; c < Colunas.size(); ++c) {
      const kv::ValorLote b = valorLoteBoleto(l.value(c));
      insere.AdicionaCampo(b ? QByteArrayView(*b) : QByteArrayView(), !b);
    }
  insere.Conclui();
}

// The placeholders of the recnos of the batch from De on, for an "in (...)" list,
// their values added to P.
QString recnosDoLoteBoleto(const QList<int>& Recnos, qsizetype De, ParametrosSql& P) {
  QStringList nomes;
  for (qsizetype i = De; i < qMin(De + LoteSqlBoleto, Recnos.size()); ++i) {
    nomes << QStringLiteral(":r%1").arg(i - De);
    P.append({QStringLiteral("r%1").arg(i - De), Recnos[i]});
  }
  return nomes.join(u',');
}

// The rows of recpag of the recnos, a thousand a statement: "select Colunas from
// recpag where recno in (...)" followed by Fim (an order, a lock), each row handed to
// Linha; a read that fails says Erro.
void leRecebiveisBoleto(TZConnection* Rede, const QString& Colunas, const QList<int>& Recnos, const QString& Fim,
                        const QString& Erro, const std::function<void(TZQuery&)>& Linha) {
  for (qsizetype de = 0; de < Recnos.size(); de += LoteSqlBoleto) {
    ParametrosSql p;
    const QString nomes = recnosDoLoteBoleto(Recnos, de, p);
    TZQuery r(Rede);
    if (!AbreConsultaParametros(
            &r, Rede,
            QStringLiteral("select ") + Colunas + QStringLiteral(" from recpag where recno in (") + nomes + u')' + Fim,
            p))
      throw EKvErro(Erro);
    for (r.First(); !r.Eof(); r.Next()) Linha(r);
  }
}

// A slip's payer: the trade name its receivable carries and the receivable's company.
using SacadoDaEmpresa = std::pair<QString, QString>;
// The customers of the trade names, each read once, a thousand a statement: for
// each name found, the Colunas of its customer (of the receivable's company,
// else the first registered under the name: another shop's customer of the name
// would put its document and address on the slip and in the remittance).
QHash<SacadoDaEmpresa, QStringList> leSacadosBoleto(TZConnection* Rede, const QList<SacadoDaEmpresa>& Sacados,
                                                    const QStringList& Colunas);

}  // namespace

ContaBoleto LeContaBoleto(TZConnection* Rede, const QString& ClienteConta) {
  ContaBoleto c;
  TZQuery z(Rede);
  if (!linhaBoleto(z, Rede, QStringLiteral("select * from conta where clienteconta=:conta"), {{QStringLiteral("conta"), ClienteConta}}))
    return c;
  c.Existe = true;
  c.ClienteConta = campoBoleto(z, "clienteconta");
  c.NomeBanco = campoBoleto(z, "nomebanco");
  c.NomeCedente = campoBoleto(z, "nomecedente");
  c.CpfCnpj = campoBoleto(z, "cpfcnpj");
  c.Agencia = campoBoleto(z, "agencia");
  c.NumeroConta = campoBoleto(z, "numeroconta");
  c.CodigoCedente = campoBoleto(z, "codigocedente");
  c.Convenio = campoBoleto(z, "convenio");
  c.Empresa = campoBoleto(z, "empresa");
  c.Especie = campoBoleto(z, "especie");
  c.LocalPagamento = campoBoleto(z, "localpagamento");
  c.LayoutCnab = campoBoleto(z, "layoutcnab");
  c.ModalidadeCedente = campoBoleto(z, "modalidadecobrancacedente");
  c.ModalidadeOutros = campoBoleto(z, "modalidadecobrancaoutros");
  c.Carteira = campoBoleto(z, "carteira");
  c.CodInstrucao1 = campoBoleto(z, "codinstrucao1");
  c.CodInstrucao2 = campoBoleto(z, "codinstrucao2");
  c.LayoutBoleto = campoBoleto(z, "layoutboleto");
  c.Operacao = campoBoleto(z, "operacaodeposito").trimmed();
  c.TipoCobranca = campoBoleto(z, "tipocobranca").trimmed();
  c.Multa = z.FieldByName(QStringLiteral("multa"))->AsFloat();
  c.JurosMora = z.FieldByName(QStringLiteral("jurosmora"))->AsFloat();
  c.DiasLimiteRetorno = z.FieldByName(QStringLiteral("diaslimiteretorno"))->AsInteger();
  // A whole number of days; blank or a negative is none. Anything else is kept to be
  // told where a protest is asked for: "5," read as 0 protested nothing without a word.
  {
    const QString dias = campoBoleto(z, "diasprotesto").trimmed();
    const QString digitos = dias.startsWith(u'-') ? dias.mid(1) : dias;
    const bool inteiro =
        !digitos.isEmpty() && std::all_of(digitos.cbegin(), digitos.cend(), [](QChar d) { return d >= u'0' && d <= u'9'; });
    if (inteiro) c.DiasProtesto = dias.startsWith(u'-') ? 0 : digitos.toInt();
    else if (!dias.isEmpty()) c.DiasProtestoRecusado = dias;
  }
  TZQuery b(Rede);
  if (linhaBoleto(b, Rede, QStringLiteral("select codigo from banco where descricao=:banco"), {{QStringLiteral("banco"), c.NomeBanco}}))
    c.CodigoBanco = campoBoleto(b, "codigo").trimmed();
  return c;
}

kvboleto::TKvTipoCobranca TipoCobrancaDoCodigo(const QString& CodigoBanco, const QString& Carteira) {
  using namespace kvboleto;
  bool ok = false;
  const int n = CodigoBanco.trimmed().toInt(&ok);
  if (!ok) return cobNenhum;
  switch (n) {
    case 1: return cobBancoDoBrasil;
    case 3: return cobBancoDaAmazonia;
    case 4: return cobBancoDoNordeste;
    case 8: case 33: case 353: return cobSantander;
    case 21: return cobBanestes;
    case 41: return cobBanrisul;
    case 70: return cobBRB;
    case 104: return cobCaixaEconomica;
    case 237: return cobBradesco;
    case 341: return cobItau;
    case 389: return cobBancoMercantil;
    case 399: return cobHSBC;
    case 422: return cobBancoSafra;
    case 748: return cobSicred;
    case 756: return cobBancoob;
    default:
      try {
        return TKvBoleto::GetTipoCobranca(n, Carteira);
      } catch (const EKvErro&) {
        return cobNenhum;  // a bank the component does not know
      }
  }
}

kvboleto::TKvTipoCobranca TipoCobrancaDaConta(const ContaBoleto& Conta) {
  using namespace kvboleto;
  const QString escolhida = Conta.TipoCobranca.simplified();
  if (escolhida.isEmpty()) return TipoCobrancaDoCodigo(Conta.CodigoBanco, Conta.Carteira);
  static const struct {
    const char* nome;
    TKvTipoCobranca tipo;
  } correspondentes[] = {{"Caixa SICOB", cobCaixaSicob},
                         {"Bic Banco", cobBicBanco},
                         {"Bradesco SICOOB", cobBradescoSICOOB},
                         {"Safra Bradesco", cobSafraBradesco},
                         {"Banco do Brasil SICOOB", cobBancoDoBrasilSICOOB},
                         {"Cresol SC/RS", cobBancoCresolSCRS},
                         {"Unicred SC", cobUnicredSC}};
  for (const auto& c : correspondentes)
    if (escolhida.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return c.tipo;
  return cobNenhum;
}

namespace {
QString prefixoLoteBoleto(const QString& Codigo) {
  const QString c = Codigo.trimmed();
  if (c == u"453") return QStringLiteral("LOTE");
  if (c == u"001") return QStringLiteral("CBB");
  if (c == u"237") return QStringLiteral("CB");
  if (c == u"356") return QStringLiteral("BcoReal");
  if (c == u"341" || c == u"033") return QStringLiteral("LT");
  return QString();
}
}  // namespace

QString NomeArquivoRemessa(const QString& CodigoBanco, int NumeroArquivo, TDateTime Hoje) {
  const QString prefixo = prefixoLoteBoleto(CodigoBanco);
  if (prefixo.isEmpty()) return QStringLiteral("Remessa%1.rem").arg(NumeroArquivo);
  return prefixo + QString::number(NumeroArquivo) + FormatDateTime(QStringLiteral("ddmmyy"), Hoje) + QStringLiteral(".rem");
}

namespace {
// A day's file under a prefix two banks share (Itaú's and Santander's are both
// "LT") that its header names as another bank's: that bank's lot, not this one's.
// The bank is in the header's positions 77-79 (CNAB 400) or 1-3 (CNAB 240); a
// file whose header names no bank (empty, unreadable, cut short) still counts.
bool loteDeOutroBanco(const QString& Arquivo, const QString& CodigoBanco) {
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray linha = f.readLine(512);
  while (linha.endsWith('\n') || linha.endsWith('\r')) linha.chop(1);
  const QByteArray banco = linha.size() >= 400 ? linha.mid(76, 3) : linha.size() >= 240 ? linha.left(3) : QByteArray();
  bool lido = false, nosso = false;
  const int doArquivo = banco.toInt(&lido);
  const int daConta = CodigoBanco.trimmed().toInt(&nosso);
  return lido && nosso && banco.size() == 3 && doArquivo != daConta;
}
}  // namespace

QString LoteDoDia(const QString& Pasta, const QString& CodigoBanco, TDateTime Hoje) {
  const QString prefixo = prefixoLoteBoleto(CodigoBanco);
  if (prefixo.isEmpty()) return {};
  const QRegularExpression doDia(u'^' + QRegularExpression::escape(prefixo) + QStringLiteral("[0-9]*") +
                                     FormatDateTime(QStringLiteral("ddmmyy"), Hoje) + QStringLiteral("\\.rem$"),
                                 QRegularExpression::CaseInsensitiveOption);
  for (const QString& nome : QDir(Pasta).entryList(QDir::Files, QDir::Name))
    if (doDia.match(nome).hasMatch() && !loteDeOutroBanco(Pasta + u'/' + nome, CodigoBanco)) return Pasta + u'/' + nome;
  return {};
}

void PreencheDadosBanco(TKvBoleto& B, const ContaBoleto& Conta, TZConnection* Rede) {
  using namespace kvboleto;
  const TKvTipoCobranca tipo = TipoCobrancaDaConta(Conta);
  B.Banco().SetTipoCobranca(tipo);
  TKvCedente& c = B.Cedente;
  c.Nome = Conta.NomeCedente;
  // A person or a company by the document's digits.
  c.TipoInscricao = SoDigitos(Conta.CpfCnpj).size() == 11 ? pFisica : pJuridica;
  c.SetCNPJCPF(Conta.CpfCnpj);
  c.Modalidade = Conta.ModalidadeCedente;
  QString numero, digito;
  separaDigitoBoleto(Conta.Agencia, numero, digito);
  c.SetAgencia(numero);
  c.AgenciaDigito = digito;
  separaDigitoBoleto(Conta.NumeroConta, numero, digito);
  c.SetConta(numero);
  c.ContaDigito = digito;
  c.CodigoCedente = Conta.CodigoCedente;
  c.Convenio = Conta.Convenio;
  c.Carteira = Conta.Carteira;
  // The account's operation: ABC Brasil's free field holds it between the modality and
  // the own number in seven digits; Pine, Daycoval and Alfa write it in their files.
  c.Operacao = tipo == cobBancoABCBrasil && SoTemDigitos(Conta.Operacao) && Conta.Operacao.size() < 7
                   ? Conta.Operacao.rightJustified(7, u'0')
                   : Conta.Operacao;
  // The transmission code: the branch's digits, the beneficiary code and the
  // account's digits, as the headers of 20 positions take it. Two correspondents'
  // headers hold in a few positions a code the bank gave the beneficiary, which no
  // branch and account of theirs fits in: Banco do Brasil through SICOOB has it in
  // 7 beside the branch and the account, and the account gives it as its
  // beneficiary code (which that class reads nowhere else); BicBanco in 10, given
  // as the account's agreement (its beneficiary code is the 3 digits of its
  // barcode). Without it the account's own composition stands, and a header that
  // cannot hold it refuses the file naming the field.
  c.CodigoTransmissao = SoDigitos(Conta.Agencia) + Conta.CodigoCedente + SoDigitos(Conta.NumeroConta);
  if (tipo == cobBancoDoBrasilSICOOB && !Conta.CodigoCedente.trimmed().isEmpty())
    c.CodigoTransmissao = Conta.CodigoCedente.trimmed();
  else if (tipo == cobBicBanco && !Conta.Convenio.trimmed().isEmpty())
    c.CodigoTransmissao = Conta.Convenio.trimmed();
  TZQuery e(Rede);
  if (linhaBoleto(e, Rede, QStringLiteral("select endereco,bairro,cep,siglaestado,telefone from empresa where descricao=:empresa"),
                  {{QStringLiteral("empresa"), Conta.Empresa}})) {
    c.Logradouro = campoBoleto(e, "endereco");
    c.Bairro = campoBoleto(e, "bairro");
    c.CEP = campoBoleto(e, "cep");
    c.UF = campoBoleto(e, "siglaestado");
    c.Telefone = campoBoleto(e, "telefone");
  }
  B.LayoutRemessa = Conta.LayoutCnab.contains(QStringLiteral("400")) ? c400 : c240;
}

// ---- Own numbers ----

QList<QString> SorteiaNossosNumeros(const SessaoFinanceiro& S, const QString& ClienteConta, const QList<int>& Recnos) {
  QList<QString> numeros;
  ExecutaLancamento(
      [&] {
        numeros.clear();
        TZQuery z(S.Rede);
        // The account's row, locked until the numbers are written: draws queue here.
        if (!linhaBoleto(z, S.Rede, QStringLiteral("select nossonumero from conta where clienteconta=:conta for update"),
                         {{QStringLiteral("conta"), ClienteConta}}))
          throw EKvErro(QStringLiteral("A conta bancária %1 não existe").arg(ClienteConta));
        qint64 n = contadorBoleto(campoBoleto(z, "nossonumero"));
        // The numbers held by the account's open and received receivables (old rows
        // coded by the kind's letter too), compared as numbers ("0042" holds 42).
        QSet<QString> tomados;
        {
          TZQuery t(S.Rede);
          if (!AbreConsultaParametros(&t, S.Rede,
                                      QStringLiteral("select numerodocumento from recpag where clienteconta=:conta and "
                                                     "tipo in ") +
                                          QLatin1String(kTiposRecebivelBoleto) +
                                          QStringLiteral(" and numerodocumento<>''"),
                                      {{QStringLiteral("conta"), ClienteConta}}))
            throw EKvErro(QStringLiteral("Não foi possível ler os números da conta %1").arg(ClienteConta));
          for (t.First(); !t.Eof(); t.Next()) tomados.insert(kvboleto::SemZerosEsquerda(campoBoleto(t, "numerodocumento").trimmed()));
        }
        // The receivables' numbers as they stand, locked, a thousand at a time.
        QHash<int, QString> atuais;
        QSet<int> existem;
        QList<int> positivos;
        for (int recno : Recnos)
          if (recno > 0) positivos << recno;
        // A receivable passed to another account since it was listed would take this
        // account's number, which the other account's titles may already hold: the
        // draw is refused whole, nothing written.
        QString mudouDeConta;
        leRecebiveisBoleto(S.Rede, QStringLiteral("recno,numerodocumento,clienteconta,documento"), positivos,
                           QStringLiteral(" for update"),
                           QStringLiteral("Não foi possível ler os números da conta %1").arg(ClienteConta),
                           [&](TZQuery& r) {
                             const int recno = r.Fields(0)->AsInteger();
                             existem.insert(recno);
                             atuais.insert(recno, r.Fields(1)->AsString().trimmed());
                             const QString conta = r.Fields(2)->AsString();
                             // The account as the database matches it (the numbers taken above
                             // and the counter were read so): letter case, accents and end
                             // blanks make no other account, a blank in front does.
                             if (mudouDeConta.isEmpty() && !IgualComoBanco(conta, ClienteConta))
                               mudouDeConta = S.Apelido() + QStringLiteral(", o título ") + r.Fields(3)->AsString() +
                                              QStringLiteral(" foi alterado em outra estação (a conta de ") +
                                              ClienteConta + QStringLiteral(" para ") + conta +
                                              QStringLiteral("): nenhum nosso número foi gravado, emita os "
                                                             "boletos de novo !!!");
                           });
        if (!mudouDeConta.isEmpty()) throw EKvErro(mudouDeConta);
        bool avancou = false;
        QList<QPair<int, QString>> escritos;
        for (int recno : Recnos) {
          // Only a number typed in the field is the slip's own number; a note
          // ("BOLETO") gives way to the account's next number.
          if (recno > 0 && existem.contains(recno) && kvboleto::SoTemDigitos(atuais.value(recno))) {
            numeros << atuais.value(recno);
            continue;
          }
          do ++n;
          while (tomados.contains(QString::number(n)));
          const QString numero = QString::number(n);
          tomados.insert(numero);
          numeros << numero;
          avancou = true;
          if (recno > 0 && existem.contains(recno)) {
            escritos.append({recno, numero});
            atuais.insert(recno, numero);  // the same receivable twice keeps its first number
          }
        }
        // A run of receivables of consecutive recnos taking consecutive numbers (a
        // month's sales in document order) is written by one update over its range;
        // the other numbers by one update joined to the list of them, a few thousand
        // rows a statement.
        QList<QPair<int, QString>> avulsos;
        for (qsizetype i = 0; i < escritos.size();) {
          qsizetype j = i + 1;
          const qint64 desvio = escritos[i].second.toLongLong() - escritos[i].first;
          while (j < escritos.size() && escritos[j].first == escritos[j - 1].first + 1 &&
                 escritos[j].second.toLongLong() - escritos[j].first == desvio)
            ++j;
          if (j - i >= 16) {
            ExecutaSqlLancamento(QStringLiteral("update recpag set NumeroDocumento=cast(recno+:desvio as char) where "
                                                "recno between :de and :ate"),
                                 {{QStringLiteral("desvio"), desvio},
                                  {QStringLiteral("de"), escritos[i].first},
                                  {QStringLiteral("ate"), escritos[j - 1].first}},
                                 S.Rede);
          } else {
            for (qsizetype k = i; k < j; ++k) avulsos.append(escritos[k]);
          }
          i = j;
        }
        for (qsizetype de = 0; de < avulsos.size(); de += 5 * LoteSqlBoleto) {
          ParametrosSql p;
          QList<QVariantList> valores;
          for (qsizetype i = de; i < qMin(de + 5 * LoteSqlBoleto, avulsos.size()); ++i)
            valores.append({avulsos[i].first, avulsos[i].second});
          ExecutaSqlLancamento(QStringLiteral("update recpag r join ") +
                                   tabelaValoresBoleto(valores, QStringLiteral("recno,numero"), p) +
                                   QStringLiteral(" on r.recno=x.recno set r.NumeroDocumento=x.numero"),
                               p, S.Rede);
        }
        if (avancou)
          ExecutaSqlLancamento(QStringLiteral("update conta set nossonumero=:numero where clienteconta=:conta"),
                               {{QStringLiteral("numero"), QString::number(n)}, {QStringLiteral("conta"), ClienteConta}},
                               S.Rede);
      },
      S.Rede);
  return numeros;
}

QString SorteiaNossoNumero(const SessaoFinanceiro& S, const QString& ClienteConta, int Recno) {
  return SorteiaNossosNumeros(S, ClienteConta, {Recno}).value(0);
}

// ---- Issuing ----

SelecaoBoleto ChecaRecebiveisBoleto(const SessaoFinanceiro& S, const QString& Sql) {
  SelecaoBoleto sel;
  const QString apelido = S.Apelido();
  // The forms of payment by name, in the order they were registered: each
  // company's row and the row of no company, with whether it may carry a slip
  // (active and not barred from slips; a flag left null bars it, as the
  // comparison with 'N' does on the server).
  struct FormaBoleto {
    QString Empresa;
    bool Permitida = false;
  };
  QStringList nomes;
  QHash<QString, QList<FormaBoleto>> formas;
  {
    TZQuery f(S.Rede);
    AbreConsulta(&f, S.Rede, QStringLiteral("select descricao,empresa,usarboleto,ativo from formapag order by recno"));
    const auto diferenteDeN = [&f](const char* Campo) {
      const TField* c = f.FieldByName(QLatin1String(Campo));
      return !c->IsNull() && c->AsString().trimmed().toUpper() != u"N";
    };
    for (f.First(); !f.Eof(); f.Next()) {
      const QString nome = MaiusculoSemAspas(campoBoleto(f, "descricao"));
      if (!formas.contains(nome)) nomes << nome;
      formas[nome].append(
          {MaiusculoSemAspas(campoBoleto(f, "empresa")).trimmed(), diferenteDeN("usarboleto") && diferenteDeN("ativo")});
    }
  }
  // The allowed forms of a company, each followed by ",": of every form its own
  // row, else the row of no company, when that row allows slips.
  QHash<QString, QString> permitidas;
  const auto permitidasDaEmpresa = [&](const QString& Empresa) -> const QString& {
    const QString e = MaiusculoSemAspas(Empresa).trimmed();
    const auto feita = permitidas.constFind(e);
    if (feita != permitidas.cend()) return *feita;
    QString lista;
    for (const QString& nome : nomes) {
      const FormaBoleto* propria = nullptr;
      const FormaBoleto* semEmpresa = nullptr;
      for (const FormaBoleto& l : formas[nome]) {
        if (!e.isEmpty() && l.Empresa == e && !propria) propria = &l;
        if (l.Empresa.isEmpty() && !semEmpresa) semEmpresa = &l;
      }
      const FormaBoleto* vale = propria ? propria : semEmpresa;
      if (vale && vale->Permitida) lista += nome + u',';
    }
    return *permitidas.insert(e, lista);
  };
  // A receivable's form passes when it occurs in its company's allowed list, so a
  // form whose name is part of an allowed one's (CARTAO beside CARTAO BOLETO)
  // passes too; an empty form never does.
  auto formaPermitida = [&](const QString& Forma, const QString& Empresa) {
    const QString f = MaiusculoSemAspas(Forma);
    return !f.isEmpty() && permitidasDaEmpresa(Empresa).contains(f);
  };
  const QString tabelaMarca = S.TabelaMaquina(QStringLiteral("marca"));
  QStringList marcas;
  {
    TZQuery m(S.Tmp);
    if (AbreConsulta(&m, S.Tmp, QStringLiteral("select marca from ") + tabelaMarca))
      for (m.First(); !m.Eof(); m.Next()) marcas << campoBoleto(m, "marca").trimmed();
  }
  // The list's rows first: a mark the workstation left on an entry the list
  // does not show (a payable marked on its list, another customer's receivable,
  // a filter since changed, the accounts screen's when another screen issues)
  // is none of this issue's and refuses none of its slips; with none of the
  // list's rows marked the list is issued as when nothing is marked. A mark
  // whose entry is gone (deleted at another workstation) still stops the issue:
  // the user meant that entry, not the whole list.
  TZQuery l(S.Rede);
  AbreConsulta(&l, S.Rede, Sql);
  {
    QSet<int> naLista;
    for (l.First(); !l.Eof(); l.Next()) naLista.insert(l.FieldByName(QStringLiteral("recno"))->AsInteger());
    QStringList listadas, fora;
    for (const QString& m : marcas) {
      bool ok = false;
      const int recno = m.toInt(&ok);
      if (!ok) continue;
      (naLista.contains(recno) ? listadas : fora) << QString::number(recno);
    }
    // The marks off the list whose entry is gone: those alone stand, so the
    // marks on other lists' entries still present (a payable, another
    // customer's) neither refuse the issue by their own account or form nor
    // leave it with nothing to issue and nothing said.
    QStringList sumidas;
    if (listadas.isEmpty() && !fora.isEmpty()) {
      ParametrosSql p;
      QStringList nomes;
      for (const QString& f : fora) {
        nomes << QStringLiteral(":m%1").arg(nomes.size());
        p.append({nomes.last().mid(1), f.toInt()});
      }
      TZQuery c(S.Rede);
      QSet<QString> existem;
      if (AbreConsultaParametros(&c, S.Rede,
                                 QStringLiteral("select recno from recpag where recno in (") + nomes.join(u',') + u')',
                                 p))
        for (c.First(); !c.Eof(); c.Next()) existem.insert(QString::number(c.Fields(0)->AsInteger()));
      for (const QString& f : fora)
        if (!existem.contains(f)) sumidas << f;
    }
    marcas = sumidas.isEmpty() ? listadas : sumidas;
  }
  sel.ModoMarca = !marcas.isEmpty();
  const QString contasDiferentes = apelido + QStringLiteral(" existem contas diferentes para geração de boleto !!!");
  auto formaRecusada = [&](const QString& Forma) -> QString {
    return apelido + QStringLiteral(" forma de pagamento ") + Forma + QStringLiteral(" não autorizada para geração de boleto !!!");
  };
  const QString nenhum = apelido + QStringLiteral(" não foram encontrados registros para gerar boleto !!!");

  const QSet<QString> marcadas(marcas.cbegin(), marcas.cend());
  if (sel.ModoMarca) {
    // The marked receivables' account and form of payment, a thousand a statement,
    // then checked in the marks' order.
    QList<int> recnosMarcados;
    for (const QString& marca : marcas) {
      bool ok = false;
      const int recno = marca.toInt(&ok);
      if (ok) recnosMarcados << recno;
    }
    struct Marcado {
      QString Conta, Forma, Empresa;
    };
    QHash<int, Marcado> marcados;
    leRecebiveisBoleto(
        S.Rede, QStringLiteral("recno,clienteconta,formapagamento,empresa"), recnosMarcados, QString(),
        QStringLiteral("Não foi possível ler os títulos marcados"), [&](TZQuery& r) {
          marcados.insert(r.Fields(0)->AsInteger(), {campoBoleto(r, "clienteconta"), campoBoleto(r, "formapagamento"),
                                                     campoBoleto(r, "empresa")});
        });
    bool algum = false, primeiro = true;
    QString conta;
    for (int recno : recnosMarcados) {
      const auto m = marcados.constFind(recno);
      if (m == marcados.cend()) continue;
      algum = true;
      const QString& c = m->Conta;
      bool para = false;
      if (primeiro) {
        conta = c;
        primeiro = false;
      } else if (c != conta) {
        sel.Mensagens << contasDiferentes;
        para = true;
      }
      if (!formaPermitida(m->Forma, m->Empresa)) {
        sel.Mensagens << formaRecusada(m->Forma);
        para = true;
      }
      if (para) break;
    }
    if (!algum) sel.Mensagens << nenhum;
  }

  bool primeiro = true, parou = false;
  QString conta;
  int linhas = 0;
  for (l.First(); !l.Eof(); l.Next()) {
    ++linhas;
    const int recno = l.FieldByName(QStringLiteral("recno"))->AsInteger();
    if (!sel.ModoMarca && !parou) {
      const QString c = MaiusculoSemAspas(campoBoleto(l, "clienteconta"));
      if (primeiro) {
        conta = c;
        primeiro = false;
      } else if (c != conta) {
        sel.Mensagens << contasDiferentes;
        parou = true;
      }
      if (!formaPermitida(campoBoleto(l, "formapagamento"), campoBoleto(l, "empresa"))) {
        sel.Mensagens << formaRecusada(campoBoleto(l, "formapagamento"));
        parou = true;
      }
    }
    if (!sel.ModoMarca || marcadas.contains(QString::number(recno))) {
      sel.Recnos << recno;
      TField* cliente = l.FindField(QStringLiteral("cliente"));
      sel.Lidos.insert(recno, {campoBoleto(l, "tipo").trimmed().toUpper(), campoBoleto(l, "numerodocumento").trimmed(),
                               campoBoleto(l, "documento"), campoBoleto(l, "clienteconta"),
                               cliente ? cliente->AsString() : QString(), cliente != nullptr});
    }
  }
  if (!sel.ModoMarca && linhas == 0) sel.Mensagens << nenhum;
  // An account that names no bank the slips know (the cash, a bank left blank)
  // cannot carry a slip: said now, before any number is drawn.
  if (sel.Mensagens.isEmpty() && !sel.Recnos.isEmpty()) {
    TZQuery r(S.Rede);
    if (linhaBoleto(r, S.Rede, QStringLiteral("select clienteconta,documento from recpag where recno=:recno"),
                    {{QStringLiteral("recno"), sel.Recnos.first()}})) {
      const QString contaTitulo = campoBoleto(r, "clienteconta");
      const ContaBoleto c = LeContaBoleto(S.Rede, contaTitulo);
      // A receivable of a sale takes the account of its form of payment, else the
      // sale's deposit account of the settings: with neither set it has none,
      // and the message says where it is given.
      if (contaTitulo.trimmed().isEmpty())
        sel.Mensagens << apelido + QStringLiteral(" o título ") + campoBoleto(r, "documento") +
                             QStringLiteral(" não tem Conta Depósito: informe a conta do título em Contas a Receber "
                                            "(as próximas vendas a recebem da conta da forma de pagamento em Tabelas, "
                                            "Formas de Pagamento, ou da Conta de Depósito em Configuração, Vida do "
                                            "cliente), boleto não gerado !!!");
      else if (!c.Existe)
        sel.Mensagens << apelido + QStringLiteral(" a conta ") + contaTitulo +
                             QStringLiteral(" não está cadastrada, boleto não gerado !!!");
      else if (TipoCobrancaDaConta(c) == kvboleto::cobNenhum && !c.TipoCobranca.isEmpty())
        sel.Mensagens << apelido + QStringLiteral(" a conta ") + contaTitulo + QStringLiteral(" tem a cobrança [") +
                             c.TipoCobranca +
                             QStringLiteral("], que não é uma das da lista: escolha-a em Tabelas, Conta Corrente, "
                                            "boleto não gerado !!!");
      else if (TipoCobrancaDaConta(c) == kvboleto::cobNenhum)
        sel.Mensagens << apelido + QStringLiteral(" a conta ") + contaTitulo +
                             QStringLiteral(" não tem um banco de cobrança: preencha o banco e os dados do boleto "
                                            "da conta em Tabelas, Conta Corrente, boleto não gerado !!!");
    }
  }
  if (!sel.Mensagens.isEmpty()) {
    sel.Recnos.clear();
    sel.Lidos.clear();
  }
  return sel;
}

namespace {

QHash<SacadoDaEmpresa, QStringList> leSacadosBoleto(TZConnection* Rede, const QList<SacadoDaEmpresa>& Sacados,
                                                    const QStringList& Colunas) {
  QHash<SacadoDaEmpresa, QStringList> r;
  QList<SacadoDaEmpresa> unicos;
  {
    QSet<SacadoDaEmpresa> vistos;
    for (const SacadoDaEmpresa& f : Sacados)
      if (!vistos.contains(f)) {
        vistos.insert(f);
        unicos << f;
      }
  }
  QStringList colunas;
  for (const QString& c : Colunas) colunas << QStringLiteral("c.") + c;
  for (qsizetype de = 0; de < unicos.size(); de += LoteSqlBoleto) {
    QList<QVariantList> valores;
    for (qsizetype i = de; i < qMin(de + LoteSqlBoleto, unicos.size()); ++i)
      valores.append({int(i - de), unicos[i].first, unicos[i].second});
    ParametrosSql p;
    const QString sql = QStringLiteral("select x.i,") + colunas.join(u',') + QStringLiteral(" from ") +
                        tabelaValoresBoleto(valores, QStringLiteral("i,k,e"), p) +
                        QStringLiteral(" join cliente c on c.fantasia=x.k "
                                       "order by x.i,coalesce(c.empresa,'')=x.e desc,c.recno");
    TZQuery z(Rede);
    if (!AbreConsultaParametros(&z, Rede, sql, p)) throw EKvErro(QStringLiteral("Não foi possível ler os clientes dos boletos"));
    for (z.First(); !z.Eof(); z.Next()) {
      const SacadoDaEmpresa& chave = unicos[de + z.Fields(0)->AsInteger()];
      if (r.contains(chave)) continue;
      QStringList v;
      for (int c = 1; c <= int(Colunas.size()); ++c) v << z.Fields(c)->AsString();
      r.insert(chave, v);
    }
  }
  return r;
}

const QStringList& colunasTextoSacado() {
  static const QStringList c{QStringLiteral("fantasia"),  QStringLiteral("cgc"),       QStringLiteral("nome"),
                             QStringLiteral("cpf"),       QStringLiteral("enderecocob"), QStringLiteral("bairrocob"),
                             QStringLiteral("cidadecob"), QStringLiteral("ufcob"),     QStringLiteral("cepcob"),
                             QStringLiteral("endereco"),  QStringLiteral("numero"),    QStringLiteral("bairro"),
                             QStringLiteral("cidade"),    QStringLiteral("uf"),        QStringLiteral("cep")};
  return c;
}

// The payer's text from its customer's columns (colunasTextoSacado; empty: none found).
QString textoSacadoDe(const QStringList& Valores) {
  auto v = [&](const char* Nome) { return Valores.value(colunasTextoSacado().indexOf(QLatin1String(Nome))); };
  QString texto;
  const QString cgc = v("cgc");
  if (!cgc.isEmpty()) {
    const QString cnpj = cgc.mid(0, 2) + u'.' + cgc.mid(2, 3) + u'.' + cgc.mid(5, 3) + cgc.mid(8, 8);
    if (v("nome") != v("fantasia"))
      texto = v("nome") + QStringLiteral(" (") + v("fantasia").left(10) + QStringLiteral(")   CNPJ:") + cnpj;
    else
      texto = v("nome") + QStringLiteral("  CNPJ:") + cnpj;
  } else {
    texto = v("nome") + QStringLiteral("   CPF:") + v("cpf");
  }
  texto += QStringLiteral("\r\n");
  if (!v("enderecocob").isEmpty())
    texto += v("enderecocob") + u' ' + v("bairrocob") + QStringLiteral("\r\n") + v("cidadecob") + QStringLiteral(" - ") +
             v("ufcob") + QStringLiteral(" - Cep:") + v("cepcob");
  else
    texto += v("endereco") + u',' + v("numero") + u' ' + v("bairro") + QStringLiteral("\r\n") + v("cidade") +
             QStringLiteral(" - ") + v("uf") + QStringLiteral(" - Cep:") + v("cep");
  return texto;
}

}  // namespace

QString TextoSacado(TZConnection* Rede, const QString& Fantasia, const QString& Empresa) {
  const SacadoDaEmpresa s{Fantasia, Empresa};
  return textoSacadoDe(leSacadosBoleto(Rede, {s}, colunasTextoSacado()).value(s));
}

int PreencheTabelaBoletos(const SessaoFinanceiro& S, const SelecaoBoleto& Selecao,
                          const std::function<void(int, int)>& Progresso) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempboleto"));
  ExecutaSql(QStringLiteral("delete from ") + tabela, S.Tmp);
  // The receivables of the selection, a thousand a statement.
  struct LinhaBoleto {
    QString Conta, Numero, Nf, Documento, Cliente, Empresa;
    TDateTime Emissao = 0, Vencimento = 0;
    QVariant Valor;
  };
  QHash<int, LinhaBoleto> lidas;
  // The receivables read on their locked rows and numbered in one transaction: a
  // title another workstation settled, deleted or numbered since the checks read it
  // (its slip issued there) refuses the filling, so no slip goes out for a paid
  // title nor a second slip beside the other workstation's.
  ExecutaLancamento(
      [&] {
        lidas.clear();
        QString recusa;
        const auto recusaTitulo = [&](const QString& Documento, const QString& Motivo) {
          if (recusa.isEmpty())
            recusa = S.Apelido() + QStringLiteral(", o título ") + Documento + Motivo +
                     QStringLiteral(": nenhum boleto foi gerado, emita os boletos de novo !!!");
        };
        leRecebiveisBoleto(
            S.Rede,
            QStringLiteral("recno,clienteconta,NumeroDocumento,DataDocumento,DataVencimento,NF,ValorPrevisto,"
                           "Documento,Cliente,tipo,coalesce(empresa,'') empresa"),
            Selecao.Recnos, QStringLiteral(" for update"), QStringLiteral("Não foi possível ler os títulos do boleto"),
            [&](TZQuery& r) {
              LinhaBoleto l;
              const int recno = r.FieldByName(QStringLiteral("recno"))->AsInteger();
              l.Conta = campoBoleto(r, "clienteconta");
              l.Numero = campoBoleto(r, "NumeroDocumento").trimmed();
              l.Emissao = r.FieldByName(QStringLiteral("DataDocumento"))->AsDateTime();
              l.Vencimento = r.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime();
              l.Nf = campoBoleto(r, "NF");
              l.Valor = QVariant(r.FieldByName(QStringLiteral("ValorPrevisto"))->AsCurrency());
              l.Documento = campoBoleto(r, "Documento");
              l.Cliente = campoBoleto(r, "Cliente");
              l.Empresa = campoBoleto(r, "empresa");
              const auto lido = Selecao.Lidos.constFind(recno);
              if (lido != Selecao.Lidos.cend()) {
                const QString tipo = campoBoleto(r, "tipo").trimmed().toUpper();
                if (tipo != lido->Tipo && TipoRecebivelBoleto(tipo) == 4)
                  recusaTitulo(l.Documento, QStringLiteral(" não está mais em aberto no contas a receber (foi "
                                                           "baixado, talvez em outra estação)"));
                else if (tipo != lido->Tipo)
                  recusaTitulo(l.Documento, QStringLiteral(" foi alterado em outra estação (o tipo de ") +
                                                lido->Tipo + QStringLiteral(" para ") + tipo + u')');
                else if (!IgualComoBanco(l.Conta, lido->Conta))
                  recusaTitulo(l.Documento, QStringLiteral(" foi alterado em outra estação (a conta de ") +
                                                lido->Conta + QStringLiteral(" para ") + l.Conta + u')');
                // The customer as the database matches it: a name only retyped
                // in other letter case or with blanks at the end is the same payer.
                else if (lido->ComCliente && !IgualComoBanco(l.Cliente, lido->Cliente))
                  recusaTitulo(l.Documento, QStringLiteral(" foi alterado em outra estação (o cliente de ") +
                                                lido->Cliente + QStringLiteral(" para ") + l.Cliente + u')');
                else if (!kvboleto::SoTemDigitos(lido->Numero) && kvboleto::SoTemDigitos(l.Numero))
                  recusaTitulo(l.Documento, QStringLiteral(" teve o boleto emitido em outra estação (nosso número ") +
                                                l.Numero + u')');
              }
              lidas.insert(recno, l);
            });
        for (auto lido = Selecao.Lidos.cbegin(); lido != Selecao.Lidos.cend(); ++lido)
          if (!lidas.contains(lido.key()))
            recusaTitulo(lido->Documento, QStringLiteral(" foi excluído do contas a receber, talvez em outra estação"));
        if (!recusa.isEmpty()) throw ERecusaLancamento(recusa);
        // The receivables without a number get theirs, each account's in one draw
        // (a note such as "BOLETO" is no number).
        QMap<QString, QList<int>> semNumero;
        for (int recno : Selecao.Recnos) {
          const auto l = lidas.constFind(recno);
          if (l != lidas.cend() && !kvboleto::SoTemDigitos(l->Numero)) semNumero[l->Conta] << recno;
        }
        for (auto it = semNumero.cbegin(); it != semNumero.cend(); ++it) {
          const QList<QString> numeros = SorteiaNossosNumeros(S, it.key(), it.value());
          for (qsizetype i = 0; i < it.value().size() && i < numeros.size(); ++i)
            lidas[it.value()[i]].Numero = numeros[i];
        }
      },
      S.Rede);
  // The payers, each read once.
  QList<SacadoDaEmpresa> clientes;
  for (const LinhaBoleto& l : lidas) clientes << SacadoDaEmpresa{l.Cliente, l.Empresa};
  const QHash<SacadoDaEmpresa, QStringList> sacados = leSacadosBoleto(S.Rede, clientes, colunasTextoSacado());
  QHash<SacadoDaEmpresa, QString> textos;
  QList<QVariantList> linhas;
  int feitos = 0;
  for (int recno : Selecao.Recnos) {
    const auto l = lidas.constFind(recno);
    if (l == lidas.cend()) continue;
    const SacadoDaEmpresa sacado{l->Cliente, l->Empresa};
    if (!textos.contains(sacado)) textos.insert(sacado, textoSacadoDe(sacados.value(sacado)));
    linhas.append({recno, dataSqlBoleto(l->Emissao), dataSqlBoleto(l->Vencimento), l->Valor, l->Documento,
                   textos.value(sacado), l->Conta, l->Cliente, l->Numero, l->Nf, l->Empresa});
    ++feitos;
    if (Progresso) Progresso(feitos, int(Selecao.Recnos.size()));
  }
  // The work table written in one transaction, many rows a prepared statement.
  ExecutaLancamento(
      [&] {
        insereLinhasBoleto(*S.Tmp, tabela,
                           {QStringLiteral("Recno"), QStringLiteral("DataDocumento"), QStringLiteral("DataVencimento"),
                            QStringLiteral("ValorPrevisto"), QStringLiteral("Documento"), QStringLiteral("Complemento"),
                            QStringLiteral("ClienteConta"), QStringLiteral("Cliente"), QStringLiteral("NumeroDocumento"),
                            QStringLiteral("nf"), QStringLiteral("Empresa")},
                           linhas);
      },
      S.Tmp);
  return feitos;
}

int PreencheTabelaDasMarcas(const SessaoFinanceiro& S, const std::function<void(int, int)>& Progresso,
                            const QString& Documento, const QString& Empresa) {
  QStringList recnos;
  {
    TZQuery m(S.Tmp);
    if (AbreConsulta(&m, S.Tmp, QStringLiteral("select marca from ") + S.TabelaMaquina(QStringLiteral("marca"))))
      for (m.First(); !m.Eof(); m.Next()) {
        bool ok = false;
        const qint64 r = campoBoleto(m, "marca").trimmed().toLongLong(&ok);
        if (ok && r > 0) recnos << QString::number(r);  // whole numbers only reach the statement
      }
  }
  if (recnos.isEmpty()) return 0;
  {
    TZQuery w(S.Tmp);
    AbreConsulta(&w, S.Tmp,
                 QStringLiteral("select count(*) from ") + S.TabelaMaquina(QStringLiteral("tempboleto")));
    if (w.Fields(0)->AsInteger() > 0) return 0;
  }
  SelecaoBoleto sel;
  sel.ModoMarca = true;
  // Of the marks, the open receivables only: the table also holds what other
  // screens marked (payables, received entries, every row of a listing), and a
  // slip of those would charge a payer for nothing, drawing the account's own
  // numbers into them. Given a document, only its own receivables (an invoice's
  // slips are of its sale's instalments, not of another customer's).
  ParametrosSql p;
  QString condicao;
  if (!Documento.isEmpty()) {
    condicao = QStringLiteral(" and ") + CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("doc")) +
               QStringLiteral(" and empresa=:empresa");
    p = {{QStringLiteral("doc"), Documento}, {QStringLiteral("empresa"), Empresa}};
  }
  TZQuery r(S.Rede);
  AbreConsultaParametros(&r, S.Rede,
                         QStringLiteral("select recno,tipo,numerodocumento,documento,clienteconta,cliente from recpag "
                                        "where recno in (") +
                             recnos.join(u',') +
                             QStringLiteral(") and tipo in ") + QLatin1String(kTiposAbertoBoleto) + condicao +
                             QStringLiteral(" order by documento,recno"),
                         p);
  for (r.First(); !r.Eof(); r.Next()) {
    sel.Recnos << r.Fields(0)->AsInteger();
    sel.Lidos.insert(r.Fields(0)->AsInteger(),
                     {campoBoleto(r, "tipo").trimmed().toUpper(), campoBoleto(r, "numerodocumento").trimmed(),
                      campoBoleto(r, "documento"), campoBoleto(r, "clienteconta"), campoBoleto(r, "cliente"), true});
  }
  if (sel.Recnos.isEmpty()) return 0;
  return PreencheTabelaBoletos(S, sel, Progresso);
}

QString NumeroDocumentoBoleto(const QString& Documento) {
  QString d = kvboleto::SoDigitos(Documento.mid(2));
  while (d.size() > 10 && d.startsWith(u'0')) d.remove(0, 1);
  return d;
}

QString MensagemContasDaTabelaBoletos(const QString& Apelido) {
  return Apelido + QStringLiteral(
                       " existe mais de uma conta bancária na seleção de boletos e para emissão só pode ter 1 "
                       "única conta bancária por geração, você pode marcar apenas os registros que quer gerar "
                       "boleto/lote dando duplo click sobre eles !!!");
}

QStringList ContasDaTabelaBoletos(const SessaoFinanceiro& S) {
  QStringList contas;
  TZQuery z(S.Tmp);
  AbreConsulta(&z, S.Tmp,
               QStringLiteral("select clienteconta from ") + S.TabelaMaquina(QStringLiteral("tempboleto")) +
                   QStringLiteral(" group by clienteconta"));
  for (z.First(); !z.Eof(); z.Next()) contas << campoBoleto(z, "clienteconta");
  return contas;
}

// ---- Remittance ----

int MontaTitulosBoletos(const SessaoFinanceiro& S, TKvBoleto& B, const ContaBoleto& Conta, const QString& Instrucao,
                        bool Remessa) {
  using namespace kvboleto;
  const MomentoServidor agora = AgoraServidor(S.Rede);
  // The network option "boletofantasia": the customer's trade name on the message.
  const bool fantasia = ConfigRedeAtiva(QStringLiteral("boletofantasia"), QString(), S.Rede);
  TZQuery w(S.Tmp);
  AbreConsulta(&w, S.Tmp, QStringLiteral("select * from ") + S.TabelaMaquina(QStringLiteral("tempboleto")));
  const int total = w.RecordCount();
  // The rows without an own number get theirs in one draw (inside the caller's
  // transaction when it runs one: a remittance that fails keeps none of them).
  QList<int> semNumero;
  QHash<int, std::pair<QString, QString>> daLinha;  // recno: the row's document and account
  QList<SacadoDaEmpresa> clientes;
  for (w.First(); !w.Eof(); w.Next()) {
    if (!kvboleto::SoTemDigitos(campoBoleto(w, "NumeroDocumento").trimmed())) {
      const int recno = w.FieldByName(QStringLiteral("Recno"))->AsInteger();
      semNumero << recno;
      if (recno > 0) daLinha.insert(recno, {campoBoleto(w, "Documento"), campoBoleto(w, "ClienteConta")});
    }
    clientes << SacadoDaEmpresa{campoBoleto(w, "Cliente"), campoBoleto(w, "Empresa")};
  }
  // A row's Recno names its receivable only when that receivable is the row's (its
  // document and account): a screen that lists archived entries fills it with another
  // table's number, and the receivable of that number is someone else's, whose own
  // number is neither this slip's nor to be overwritten by it.
  {
    const QList<int> recnos = daLinha.keys();
    QSet<int> proprios;
    leRecebiveisBoleto(S.Rede, QStringLiteral("recno,documento,clienteconta"), recnos, QString(),
                       QStringLiteral("Não foi possível ler os títulos do boleto"), [&](TZQuery& r) {
                         const int recno = r.Fields(0)->AsInteger();
                         const auto& l = daLinha[recno];
                         if (campoBoleto(r, "documento") == l.first &&
                             IgualComoBanco(campoBoleto(r, "clienteconta"), l.second))
                           proprios.insert(recno);
                       });
    for (int& recno : semNumero)
      if (recno > 0 && !proprios.contains(recno)) recno = 0;
  }
  const QList<QString> sorteados =
      semNumero.isEmpty() ? QList<QString>() : SorteiaNossosNumeros(S, Conta.ClienteConta, semNumero);
  int proximoSorteado = 0;
  // The payers, each read once.
  struct SacadoBoleto {
    bool Achou = false;
    QString Nome, Cgc, Cpf, Endereco, Numero, Bairro, Cidade, Uf, Cep, Extra2;
  };
  const QHash<SacadoDaEmpresa, QStringList> lidos = leSacadosBoleto(
      S.Rede, clientes,
      {QStringLiteral("nome"), QStringLiteral("cgc"), QStringLiteral("cpf"), QStringLiteral("endereco"),
       QStringLiteral("numero"), QStringLiteral("bairro"), QStringLiteral("cidade"), QStringLiteral("uf"),
       QStringLiteral("cep"), QStringLiteral("Extra2")});
  QHash<SacadoDaEmpresa, SacadoBoleto> sacados;
  // The message's lines (compiled once: ten thousand slips would compile it ten
  // thousand times).
  static const QRegularExpression quebraMensagemBoleto(QStringLiteral("\r?\n"));
  int p = 0;
  B.ListadeBoletos.Clear();
  for (w.First(); !w.Eof(); w.Next()) {
    ++p;
    TKvTitulo& t = *B.CriarTituloNaLista();
    const TDateTime vencimento = w.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime();
    t.SetTotalParcelas(total);
    t.SetParcela(p);
    t.SetVencimento(vencimento);
    t.DataDocumento = w.FieldByName(QStringLiteral("DataDocumento"))->AsDateTime();
    t.NumeroDocumento = NumeroDocumentoBoleto(campoBoleto(w, "Documento"));
    t.EspecieDoc = Conta.Especie.trimmed().isEmpty() ? QStringLiteral("DM") : Conta.Especie;
    t.EspecieMod = QStringLiteral("R$");
    if (Conta.DiasLimiteRetorno > 0) t.DataBaixa = vencimento + Conta.DiasLimiteRetorno;
    t.SetCarteira(Remessa && B.Banco().TipoCobranca() == cobBancoDoNordeste ? Conta.ModalidadeOutros : Conta.Carteira);
    t.DataProcessamento = agora.Data;
    QString numero = campoBoleto(w, "NumeroDocumento").trimmed();
    // A row of a screen that did not number it: the account's next number, written to
    // its receivable when the row came from one.
    if (!kvboleto::SoTemDigitos(numero)) numero = sorteados.value(proximoSorteado++);
    t.SetNossoNumero(numero);
    const Currency valor = w.FieldByName(QStringLiteral("ValorPrevisto"))->AsCurrency();
    t.SetValorDocumento(valor);
    const SacadoDaEmpresa cliente{campoBoleto(w, "Cliente"), campoBoleto(w, "Empresa")};
    auto sacado = sacados.find(cliente);
    if (sacado == sacados.end()) {
      SacadoBoleto n;
      const auto l = lidos.constFind(cliente);
      n.Achou = l != lidos.cend();
      if (n.Achou) {
        const QStringList& c = *l;
        n.Nome = c[0];
        n.Cgc = c[1];
        n.Cpf = c[2];
        n.Endereco = c[3];
        n.Numero = c[4];
        n.Bairro = c[5];
        n.Cidade = c[6];
        n.Uf = c[7];
        n.Cep = c[8];
        n.Extra2 = c[9];
      }
      sacado = sacados.insert(cliente, n);
    }
    const SacadoBoleto& sc = sacado.value();
    auto v = [&sc](const char* Nome) {
      const QLatin1String n(Nome);
      if (n == u"nome") return sc.Nome;
      if (n == u"cgc") return sc.Cgc;
      if (n == u"cpf") return sc.Cpf;
      if (n == u"endereco") return sc.Endereco;
      if (n == u"numero") return sc.Numero;
      if (n == u"bairro") return sc.Bairro;
      if (n == u"cidade") return sc.Cidade;
      if (n == u"uf") return sc.Uf;
      if (n == u"cep") return sc.Cep;
      return sc.Extra2;
    };
    TKvSacado& s = t.Sacado;
    s.NomeSacado = v("nome");
    QString doc = v("cgc");
    doc.remove(u'/').remove(u'-');
    doc = doc.trimmed();
    if (doc.isEmpty()) {
      doc = v("cpf");
      doc.remove(u'.').remove(u'-');
      doc = doc.trimmed();
    }
    s.CNPJCPF = doc;
    // The payer is a person or a company by the document's digits.
    const int digitos = int(SoDigitos(doc).size());
    s.Pessoa = digitos == 14 ? pJuridica : digitos == 11 ? pFisica : pNenhum;
    s.Logradouro = v("endereco");
    s.Numero = v("numero");
    s.Bairro = v("bairro");
    s.Cidade = v("cidade");
    s.UF = v("uf");
    QString cep = v("cep");
    s.CEP = cep.remove(u'.').remove(u'-').trimmed();
    t.LocalPagamento = Conta.LocalPagamento.trimmed().isEmpty()
                           ? QStringLiteral("Pagar preferêncialmente nas agências deste banco")
                           : Conta.LocalPagamento;
    // The monthly rate spread over 30 days, once at the cent of the amount
    // written: 3 % of 155,00 is 0,16 a day (0,155; in double 0,15499... came to
    // 0,15) and of 14,96 0,01 (0,01496; through the fourth place it came to 0,02).
    t.ValorMoraJuros = DinheiroVezes(valor, Conta.JurosMora / 3000.0);
    t.DataMoraJuros = vencimento + 1;
    // A customer marked for protest, by the account's days after the due date: an
    // account without them protests nothing (a protest date on the due date printed
    // "Protestar em 0 dias" where the bank was sent no protest, or one of 0 days).
    const bool protestar = v("Extra2").trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
    if (protestar && !Conta.DiasProtestoRecusado.isEmpty())
      throw EKvErro(QStringLiteral("Os dias de protesto da conta bancária %1 (\"%2\") não são um número inteiro de dias: "
                                   "corrija-os no cadastro da conta; nenhum boleto foi gerado")
                        .arg(Conta.ClienteConta, Conta.DiasProtestoRecusado));
    if (Conta.DiasProtesto > 0 && protestar) t.SetDataProtesto(vencimento + Conta.DiasProtesto);
    t.PercentualMulta = Conta.Multa;
    // The account's fine is a percentage of the amount: banks that read the fine's
    // kind from the title must not take it for a fixed amount in reais.
    if (t.PercentualMulta > 0) t.CodigoMulta = cmPercentual;
    if (!Conta.CodInstrucao1.trimmed().isEmpty()) t.Instrucao1 = Conta.CodInstrucao1;
    if (!Conta.CodInstrucao2.trimmed().isEmpty()) t.Instrucao2 = Conta.CodInstrucao2;
    if (t.PercentualMulta > 0) t.DataMulta = vencimento + 1;
    t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
    QString m;
    if (!campoBoleto(w, "nf").trimmed().isEmpty()) m = QStringLiteral("Nota Fiscal:") + campoBoleto(w, "nf");
    if (fantasia) m = QStringLiteral("Nome Fantasia:") + campoBoleto(w, "Cliente") + u'\n' + m;
    m = m.trimmed();
    const QString mensagem = Instrucao.isEmpty() ? m : Instrucao + u'\n' + m;
    t.Mensagem = mensagem.split(quebraMensagemBoleto, Qt::SkipEmptyParts);
  }
  return p;
}

namespace {

// The name a remittance is written under until its number is committed: the file's
// name, its number and its account (hexadecimal, so any account name makes a file
// name), the run's mark (the server's year and month, then a random part), then
// ".parcial". The mark goes, in the same transaction as the number, into the
// activity log of that month: only a run whose row is there committed. The
// account's file number alone cannot tell it, as another workstation may have
// committed the same number after this run was undone.
QString nomeParcialRemessa(const QString& Nome, int Numero, const QString& Conta, const QString& Marca) {
  return Nome + u'.' + QString::number(Numero) + u'.' + QString::fromLatin1(Conta.toUtf8().toHex()) + u'.' + Marca +
         QStringLiteral(".parcial");
}

constexpr const char* kOperacaoRemessa = "Remessa";

QString detalheMarcaRemessa(const QString& Marca) { return QStringLiteral("marca ") + Marca; }

// Whether the run of the mark committed: its row in the log of the mark's month
// (or of the next one, a run that crossed the month's end). A log that cannot be
// read is thrown.
bool remessaDaMarcaGravada(TZConnection* Rede, const QString& Marca) {
  const QDate mes = QDate::fromString(Marca.left(6) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  if (!mes.isValid()) return false;
  for (const QDate m : {mes, mes.addMonths(1)}) {
    const QString tabela = QStringLiteral("lg") + m.toString(QStringLiteral("MMyyyy"));
    TZQuery z(Rede);
    if (!linhaBoleto(z, Rede,
                     QStringLiteral("select 1 from information_schema.tables where table_schema=database() and "
                                    "table_name=:t"),
                     {{QStringLiteral("t"), tabela}}))
      continue;
    if (linhaBoleto(z, Rede,
                    QStringLiteral("select 1 from ") + tabela +
                        QStringLiteral(" where Operacao=:o and Detalhe like :m limit 1"),
                    {{QStringLiteral("o"), QString::fromLatin1(kOperacaoRemessa)},
                     {QStringLiteral("m"), QString(u'%' + detalheMarcaRemessa(Marca) + u'%')}}))
      return true;
  }
  return false;
}

}  // namespace

QStringList ConcluiRemessasPendentes(const SessaoFinanceiro& S) {
  QStringList avisos;
  const QString pasta = CaminhoSistema(S.PastaPrograma + QStringLiteral("/txt"));
  // Files of earlier versions carry no mark: their account's file number decides.
  static const QRegularExpression parcial(
      QStringLiteral("^(.+\\.rem)\\.(\\d+)\\.([0-9a-f]+)(?:\\.(\\d{6}[0-9a-f]{32}))?\\.parcial$"));
  const QStringList nomes = QDir(pasta).entryList({QStringLiteral("*.parcial")}, QDir::Files, QDir::Name);
  for (const QString& n : nomes) {
    const QRegularExpressionMatch m = parcial.match(n);
    if (!m.hasMatch()) continue;
    const QString final = pasta + u'/' + m.captured(1);
    const int numero = m.captured(2).toInt();
    const QString conta = QString::fromUtf8(QByteArray::fromHex(m.captured(3).toLatin1()));
    const QString marca = m.captured(4);
    TZQuery z(S.Rede);
    const bool existe = linhaBoleto(z, S.Rede, QStringLiteral("select numeroLote from conta where clienteconta=:conta"),
                                    {{QStringLiteral("conta"), conta}});
    const int gravado = existe ? z.FieldByName(QStringLiteral("numeroLote"))->AsInteger() : 0;
    const bool comitada =
        existe && gravado >= numero && (marca.isEmpty() || remessaDaMarcaGravada(S.Rede, marca));
    const QString caminho = pasta + u'/' + n;
    if (!comitada) {
      // Its number was never committed: the titles go in another remittance.
      QFile::remove(caminho);
      avisos << QStringLiteral("A remessa %1 da conta %2 foi interrompida antes de gravada e foi descartada; nenhum "
                               "número foi usado.")
                    .arg(final, conta);
    } else if (!QFileInfo::exists(final) && QFile::rename(caminho, final)) {
      avisos << QStringLiteral(
                    "A remessa %1 da conta %2 (arquivo número %3) foi interrompida depois de gravada e foi "
                    "concluída agora; envie-a ao banco.")
                    .arg(final, conta)
                    .arg(numero);
    } else {
      // Its number was committed, but its name is taken by another file meanwhile
      // (or cannot be given): neither file is replaced nor thrown away, and the user
      // is told where this one lies.
      avisos << QStringLiteral(
                    "A remessa %1 da conta %2 (arquivo número %3) foi interrompida depois de gravada e não "
                    "pôde tomar o seu nome%4; ela ficou em %5: confira os arquivos antes de enviá-la ao banco.")
                    .arg(final, conta)
                    .arg(numero)
                    .arg(QFileInfo::exists(final) ? QStringLiteral(", que já é de outro arquivo") : QString(), caminho);
    }
  }
  return avisos;
}

namespace {
// The beneficiary's data a remittance cannot go without, each with the column of
// the bank account register that holds it.
const struct {
  const char* Falta;
  const char* Coluna;
  bool Digito;  // typed after the number, past a dash
} kDadosDaConta[] = {{"Nome do cedente não informado", "Nome Cedente", false},
                     {"Conta não informada", "Número da Conta", false},
                     {"Dígito da conta não informado", "Número da Conta", true},
                     {"Agência não informada", "Agência", false},
                     {"Dígito da agência não informado", "Agência", true}};
}  // namespace

QString OndeInformarDadoDaConta(const QString& Falta, const QString& Conta) {
  for (const auto& d : kDadosDaConta)
    if (Falta == QString::fromUtf8(d.Falta))
      return Falta + QStringLiteral(": informe-o na coluna [%1] da conta [%2] no cadastro de Conta Corrente "
                                    "(Financeiro, Conta corrente)")
                         .arg(QString::fromUtf8(d.Coluna), Conta) +
             (d.Digito ? QStringLiteral(", depois do número e de um traço (ex.: 1234-5).") : QStringLiteral("."));
  return Falta;
}

namespace {
// The remittance's bytes and the name the component gives the file; a datum of the
// account it lacks is told with the column of the account's register where it is set.
QByteArray remessaDaConta(kvboleto::TKvBoleto& B, int Numero, const QString& Conta, QString& Nome) {
  try {
    return B.MontarRemessa(Numero, &Nome);
  } catch (const EKvErro& e) {
    const QString onde = OndeInformarDadoDaConta(e.mensagem(), Conta);
    if (onde == e.mensagem()) throw;
    throw EKvErro(onde);
  }
}

// The receivables of the work table's slips held against what the table listed
// (locked for the remittance's posting): one another workstation deleted or changed
// (amount, due date, own number, account or customer, whose name and address the
// slip bears as its payer) since the window was filled would be
// registered at the bank or printed as it no longer stands, so the remittance or the
// print is refused naming it; a remittance also refuses one no longer open, which the
// bank would charge again (a print may be of an entry paid when it was listed, as the
// organizer lists its activity's). Rows of no receivable of theirs (filled by a
// screen that does not number, or of an archived entry) are not checked.
void confereTitulosDaTabela(const SessaoFinanceiro& S, bool Remessa) {
  struct Listado {
    QString Documento, Numero, Conta, Cliente, Empresa;
    QDate Vencimento;
    Currency Valor;
  };
  QList<int> recnos;
  QHash<int, Listado> listados;
  {
    TZQuery w(S.Tmp);
    AbreConsulta(
        &w, S.Tmp,
        QStringLiteral("select Recno,Documento,NumeroDocumento,ClienteConta,Cliente,DataVencimento,ValorPrevisto,"
                       "coalesce(Empresa,'') Empresa from ") +
            S.TabelaMaquina(QStringLiteral("tempboleto")));
    for (w.First(); !w.Eof(); w.Next()) {
      const int recno = w.FieldByName(QStringLiteral("Recno"))->AsInteger();
      if (recno <= 0 || listados.contains(recno)) continue;
      recnos << recno;
      listados.insert(recno, {campoBoleto(w, "Documento"), campoBoleto(w, "NumeroDocumento").trimmed(),
                              campoBoleto(w, "ClienteConta"), campoBoleto(w, "Cliente"), campoBoleto(w, "Empresa"),
                              dataBoleto(w.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime()),
                              w.FieldByName(QStringLiteral("ValorPrevisto"))->AsCurrency()});
    }
  }
  const auto titulo = [](const Listado& L) -> QString {
    return QStringLiteral("o título ") + L.Documento +
           (L.Numero.isEmpty() ? QString() : QStringLiteral(" (nosso número ") + L.Numero + u')');
  };
  const auto data = [](const QDate& D) {
    return D.isValid() ? D.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("sem data");
  };
  const QString fim = Remessa
                          ? QStringLiteral(": nenhuma remessa foi gerada, feche a tela e emita os boletos de novo !!!")
                          : QStringLiteral(": nenhum boleto foi impresso, feche a tela e emita os boletos de novo !!!");
  QSet<int> achados;
  leRecebiveisBoleto(
      S.Rede,
      QStringLiteral("recno,documento,tipo,valorprevisto,datavencimento,numerodocumento,clienteconta,cliente,"
                     "coalesce(empresa,'') empresa"),
      recnos,
      Remessa ? QStringLiteral(" order by recno for update") : QString(),
      QStringLiteral("Não foi possível ler os títulos dos boletos"), [&](TZQuery& r) {
        const int recno = r.FieldByName(QStringLiteral("recno"))->AsInteger();
        achados.insert(recno);
        const Listado& l = listados[recno];
        if (campoBoleto(r, "documento") != l.Documento) return;  // another document's: not the row's receivable
        if (Remessa && TipoRecebivelBoleto(campoBoleto(r, "tipo")) != 2)
          throw EKvErro(
              S.Apelido() + QStringLiteral(", ") + titulo(l) +
              QStringLiteral(" não está mais em aberto no contas a receber (foi baixado, talvez em outra estação)") +
              fim);
        QString mudou;
        const Currency valor = r.FieldByName(QStringLiteral("valorprevisto"))->AsCurrency();
        const QDate vencimento = dataBoleto(r.FieldByName(QStringLiteral("datavencimento"))->AsDateTime());
        const QString numero = campoBoleto(r, "numerodocumento").trimmed();
        const QString conta = campoBoleto(r, "clienteconta");
        if (valor.bruto() != l.Valor.bruto())
          mudou = QStringLiteral("o valor de R$ %1 para R$ %2")
                      .arg(FormatFloat(QStringLiteral("#,##0.00"), double(l.Valor)),
                           FormatFloat(QStringLiteral("#,##0.00"), double(valor)));
        else if (vencimento != l.Vencimento)
          mudou = QStringLiteral("o vencimento de %1 para %2").arg(data(l.Vencimento), data(vencimento));
        else if (kvboleto::SoTemDigitos(l.Numero) && numero != l.Numero)
          mudou = QStringLiteral("o nosso número de %1 para %2")
                      .arg(l.Numero, numero.isEmpty() ? QStringLiteral("nenhum") : numero);
        // The account and the customer as the database matches them (the slip's
        // account and payer are read so): a name only retyped in letter case,
        // accents or end blanks is the same one, a blank in front another.
        else if (!IgualComoBanco(conta, l.Conta)) mudou = QStringLiteral("a conta de %1 para %2").arg(l.Conta, conta);
        else if (!IgualComoBanco(campoBoleto(r, "cliente"), l.Cliente))
          mudou = QStringLiteral("o cliente de %1 para %2").arg(l.Cliente, campoBoleto(r, "cliente"));
        // The payer is the customer of the receivable's company: moved to
        // another company, the slip would carry the other one's (a row that
        // recorded no company is not held to one).
        else if (!l.Empresa.isEmpty() && !IgualComoBanco(campoBoleto(r, "empresa"), l.Empresa))
          mudou = QStringLiteral("a empresa de %1 para %2").arg(l.Empresa, campoBoleto(r, "empresa"));
        if (!mudou.isEmpty())
          throw EKvErro(S.Apelido() + QStringLiteral(", ") + titulo(l) +
                        QStringLiteral(" foi alterado em outra estação (") + mudou + u')' + fim);
      });
  for (int recno : recnos)
    if (!achados.contains(recno))
      throw EKvErro(S.Apelido() + QStringLiteral(", ") + titulo(listados[recno]) +
                    QStringLiteral(" foi excluído do contas a receber, talvez em outra estação") + fim);
}
}  // namespace

ResultadoRemessa GeraRemessaBoletos(const SessaoFinanceiro& S, const QString& Instrucao,
                                    const std::function<void()>& AposGravar) {
  ResultadoRemessa r;
  const QStringList contas = ContasDaTabelaBoletos(S);
  if (contas.isEmpty()) {
    r.Mensagem = S.Apelido() + QStringLiteral(", não exite nenhum registro marcado ou posicionado para geração!");
    return r;
  }
  if (contas.size() > 1) {
    r.Mensagem = QStringLiteral("Existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!");
    return r;
  }
  const QStringList pendentes = ConcluiRemessasPendentes(S);
  const ContaBoleto conta = LeContaBoleto(S.Rede, contas.first());
  const MomentoServidor agora = AgoraServidor(S.Rede);
  const QString pasta = CaminhoSistema(S.PastaPrograma + QStringLiteral("/txt"));
  const QString doDia = LoteDoDia(pasta, conta.CodigoBanco, agora.Data);
  if (!doDia.isEmpty()) {
    r.Mensagem = QStringLiteral("Já foi gerado Lote com a data de hoje [ ") + doDia +
                 QStringLiteral(" ] não é possível Gerar dois lotes por dia !!!");
    return r;
  }
  TKvBoleto b;
  const TDateTime relogio = agora.DataHora;
  b.Relogio = [relogio] { return relogio; };
  PreencheDadosBanco(b, conta, S.Rede);
  b.DirArqRemessa = pasta;
  QDir().mkpath(pasta);
  QString temporario, nome;
  // The own numbers drawn, the titles, the file number and the file are one outcome:
  // the file is written under its partial name inside the transaction and takes its
  // name once the number is committed; a failed commit removes it, and one left
  // between the two is finished (or discarded) when the screen opens again.
  try {
    ExecutaLancamento(
        [&] {
          if (!temporario.isEmpty()) QFile::remove(temporario);
          temporario.clear();
          confereTitulosDaTabela(S, true);
          r.Titulos = MontaTitulosBoletos(S, b, conta, Instrucao, true);
          // The name a file number gives may be taken by another bank's lot of the day
          // (Itaú and Santander both write LT, the number and the day): that number is
          // passed over for the next, where the remittance was refused all day long
          // under the same number. Each number passed over is a file in the folder.
          const int outrosLotes = int(QDir(pasta).entryList(QDir::Files).size());
          for (int passados = 0;; ++passados) {
            // The account deleted at another workstation since it was read gives no file
            // number: the remittance is refused, never written as file number 0.
            if (ExecutaSqlLancamentoContando(
                    QStringLiteral("update conta set numeroLote=coalesce(numeroLote,0)+1 where clienteconta=:conta"),
                    {{QStringLiteral("conta"), conta.ClienteConta}}, S.Rede) == 0)
              throw ERecusaLancamento(S.Apelido() + QStringLiteral(", a conta bancária ") + conta.ClienteConta +
                                      QStringLiteral(" foi excluída, talvez em outra estação: nenhuma remessa foi "
                                                     "gerada !!!"));
            TZQuery z(S.Rede);
            linhaBoleto(z, S.Rede, QStringLiteral("select numeroLote from conta where clienteconta=:conta"),
                        {{QStringLiteral("conta"), conta.ClienteConta}});
            r.NumeroArquivo = z.FieldByName(QStringLiteral("numeroLote"))->AsInteger();
            nome = pasta + u'/' + NomeArquivoRemessa(conta.CodigoBanco, r.NumeroArquivo, agora.Data);
            if (passados >= outrosLotes || !QFileInfo::exists(nome) || !loteDeOutroBanco(nome, conta.CodigoBanco))
              break;
          }
          b.NomeArqRemessa = QFileInfo(nome).fileName();
          QString doBanco;
          const QByteArray bytes = remessaDaConta(b, r.NumeroArquivo, conta.ClienteConta, doBanco);
          // A bank whose files go under a name of its own (Inter's carries the file's
          // number: CI400_001_0000007.rem) replaces the program's name.
          if (!doBanco.isEmpty() && QFileInfo(doBanco).fileName() != QFileInfo(nome).fileName())
            nome = pasta + u'/' + QFileInfo(doBanco).fileName();
          // Two accounts of one bank and equal file numbers on one day give one name: the
          // file there is never replaced.
          if (QFileInfo::exists(nome))
            throw EKvErro(QStringLiteral("O arquivo de remessa %1 já existe e não será substituído; nada foi gerado").arg(nome));
          const QString marca = agora.DataTexto.mid(6, 4) + agora.DataTexto.mid(3, 2) +
                                QString::fromLatin1(QUuid::createUuid().toRfc4122().toHex());
          const QString parcial = nomeParcialRemessa(nome, r.NumeroArquivo, conta.ClienteConta, marca);
          QFile f(parcial);
          temporario = parcial;
          if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush() ||
              ::fsync(f.handle()) != 0)
            throw EKvErro(QStringLiteral("Não foi possível gravar o arquivo de remessa %1").arg(parcial));
          f.close();
          // The run's mark, committed with the number or undone with it.
          GravaLogBanco(AutorFinanceiro(S), QString::fromLatin1(kOperacaoRemessa),
                        QStringLiteral("Arquivo de remessa %1 número %2 da conta %3 gravado, ")
                                .arg(QFileInfo(nome).fileName())
                                .arg(r.NumeroArquivo)
                                .arg(conta.ClienteConta) +
                            detalheMarcaRemessa(marca));
        },
        S.Rede);
  } catch (...) {
    if (!temporario.isEmpty()) QFile::remove(temporario);
    throw;
  }
  if (AposGravar) AposGravar();
  if (!QFile::rename(temporario, nome))
    throw EKvErro(QStringLiteral("O arquivo de remessa %1 foi gravado como %2 e não pôde tomar o seu nome; ele será "
                                 "concluído quando esta tela for aberta de novo")
                      .arg(nome, temporario));
  r.Arquivo = nome;
  r.Mensagem = S.Apelido() + QStringLiteral(", Arquivo de Lote Gerado com Sucesso na Pasta ") + pasta + QStringLiteral(" !!!");
  if (!pendentes.isEmpty()) r.Mensagem = pendentes.join(u'\n') + u'\n' + r.Mensagem;
  return r;
}

kvboleto::TKvBolLayOut LayoutDaConta(const QString& LayoutBoleto) {
  using namespace kvboleto;
  const QString l = LayoutBoleto.toUpper();
  if (l.contains(QStringLiteral("CARN"))) return lCarne;
  if (l.contains(QStringLiteral("RECIBO"))) return lReciboTopo;
  if (l.contains(QStringLiteral("FATURA"))) return lFaturaDetal;
  if (l.contains(QStringLiteral("TERMICA")) || l.contains(QStringLiteral("TÉRMICA"))) return lTermica80mm;
  if (l.contains(QStringLiteral("SERVI"))) return lPrestaServicos;
  return lPadrao;
}

int ImprimeBoletos(const SessaoFinanceiro& S, const QString& Instrucao, bool Visualizar, bool SalvarPdf,
                   const QString& ArquivoPdf, QObject* Formulario) {
  using namespace kvboleto;
  const QStringList contas = ContasDaTabelaBoletos(S);
  if (contas.isEmpty()) return 0;
  // The slips go under one account's beneficiary and bank: those of another account
  // would be paid into this one, under numbers of the other's counter.
  if (contas.size() > 1) throw EKvErro(MensagemContasDaTabelaBoletos(S.Apelido()));
  const ContaBoleto conta = LeContaBoleto(S.Rede, contas.first());
  const MomentoServidor agora = AgoraServidor(S.Rede);
  TKvBoleto b;
  const TDateTime relogio = agora.DataHora;
  b.Relogio = [relogio] { return relogio; };
  TKvBoletoKelvor layout;
  layout.SetKvBoleto(&b);
  layout.LayOut = LayoutDaConta(conta.LayoutBoleto);
  layout.SoftwareHouse = QStringLiteral("Kelvor Caixa");
  layout.SetDirLogo(S.PastaPrograma + QStringLiteral("/btn/boletologo"));
  layout.Previa = [Formulario](const kv::rel::Paginas& P) {
    VisualizaPaginas(Formulario, std::make_shared<const kv::rel::Paginas>(P));
  };
  PreencheDadosBanco(b, conta, S.Rede);
  confereTitulosDaTabela(S, false);
  const int n = MontaTitulosBoletos(S, b, conta, Instrucao, false);
  if (SalvarPdf) {
    layout.SetNomeArquivo(ArquivoPdf);
    layout.GerarPDF();
  } else {
    layout.MostrarPreview = Visualizar;
    layout.Imprimir();
  }
  return n;
}

ResultadoBoletos GeraBoletoKv(const SessaoFinanceiro& S, const PedidoBoletos& P, QObject* Formulario) {
  ResultadoBoletos r;
  if (!P.Visualizar && !P.GerarRemessa && !P.SalvarPdf) {
    r.Mensagem = QStringLiteral(
        "Deve ser passado nos parâmetros como verdadeiro pelo menos uma  das opções visualizar,gerar remessa ou "
        "salvar em PDF!");
    return r;
  }
  QString pdf = P.ArquivoPdf;
  if (P.SalvarPdf && pdf.trimmed().isEmpty()) {
    const QString pasta = CaminhoSistema(S.PastaPrograma + QStringLiteral("/pdf"));
    QDir().mkpath(pasta);
    pdf = pasta + QStringLiteral("/boleto_") +
          FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), AgoraServidor(S.Rede).DataHora) + QStringLiteral(".pdf");
  }
  if (P.SalvarPdf) QFile::remove(pdf);
  PreencheTabelaDasMarcas(S, {}, P.DocumentoDasMarcas, P.EmpresaDasMarcas);
  if (ContasDaTabelaBoletos(S).isEmpty()) {
    r.Mensagem = S.Apelido() + QStringLiteral(", não exite nenhum registro marcado ou posicionado para geração!");
    return r;
  }
  if (P.GerarRemessa) {
    const ResultadoRemessa rem = GeraRemessaBoletos(S, P.Instrucao);
    r.Mensagem = rem.Mensagem;
    r.Arquivo = rem.Arquivo;
    r.Boletos = rem.Titulos;
    return r;
  }
  r.Boletos = ImprimeBoletos(S, P.Instrucao, P.Visualizar, P.SalvarPdf, pdf, Formulario);
  if (P.SalvarPdf) r.Arquivo = pdf;
  return r;
}

namespace {
// The weighted sum of the digits of Texto (a non-digit counts 0) by the weights, from
// the left; 10 - (sum mod 10), 0 for a multiple of 10.
QString digitoPesosBoleto(const QString& Texto, const QList<int>& Pesos) {
  int soma = 0;
  for (int i = 0; i < Texto.size() && i < Pesos.size(); ++i) {
    const QChar c = Texto.at(i);
    if (c >= u'0' && c <= u'9') soma += (c.unicode() - u'0') * Pesos.at(i);
  }
  return QString::number(soma % 10 == 0 ? 0 : 10 - soma % 10);
}
}  // namespace

QString CalculoDigitoVerificador(const QString& Agencia, const QString& Codigo, const QString& Texto, qint64 Numero) {
  const QString numero = QString::number(Numero).rightJustified(7, u'0');
  // The agency's four, the code's two, the text's seven and its last once more, the
  // number's seven, each with its weights.
  const QString t = Agencia.left(4).leftJustified(4, u' ') + Codigo.left(2).leftJustified(2, u' ') +
                    Texto.left(7).leftJustified(7, u' ') + (Texto.isEmpty() ? QString(u' ') : Texto.right(1)) + numero.right(7);
  return digitoPesosBoleto(t, {0, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3});
}

QString CalculoDigitoVerificadorLoteBradescoRural(const QString& Prefixo, qint64 Numero) {
  QString t = Prefixo + QString::number(Numero).rightJustified(7, u'0');
  t.remove(u'-');
  return digitoPesosBoleto(t.trimmed().left(21), {0, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3});
}

// ---- Settlement ----

CampoContaRetorno ConfereCampoRetorno(const QString& NumeroArquivo, const QString& DigitoArquivo,
                                      const QString& Registro) {
  using namespace kvboleto;
  // A number without its zeros on the left; empty when blank or all zeros.
  const auto numero = [](const QString& t) {
    const QString n = SemZerosEsquerda(t);
    return n == u"0" ? QString() : n;
  };
  QString n, d;
  separaDigitoBoleto(Registro, n, d);
  const QString nosso = SoDigitos(n);
  if (numero(nosso).isEmpty()) return CampoContaRetorno::Mesmo;
  const QString lido = NumeroArquivo.trimmed();
  if (lido.isEmpty() || (SoTemDigitos(lido) && numero(lido).isEmpty())) return CampoContaRetorno::Vazio;
  if (!SoTemDigitos(lido)) return CampoContaRetorno::Outro;
  // The number's last digits where the file keeps fewer positions than it has.
  const bool mesmoNumero =
      numero(lido) == numero(nosso) || (lido.size() < nosso.size() && nosso.right(lido.size()) == lido);
  const QString digito = DigitoArquivo.trimmed();
  const bool mesmoDigito = digito.isEmpty() || d.isEmpty() || digito.compare(d, Qt::CaseInsensitive) == 0;
  return mesmoNumero && mesmoDigito ? CampoContaRetorno::Mesmo : CampoContaRetorno::Outro;
}

namespace {

// The interpretation lines of a title.
void interpretacaoBaixa(const TKvTitulo& T, QStringList& R) {
  R << QStringLiteral(" [") + T.OcorrenciaOriginal.Descricao() + u']';
  R << QStringLiteral(" Código Ocorrência banco: ") + T.OcorrenciaOriginal.CodigoBanco();
  QString motivos = T.DescricaoMotivoRejeicaoComando.join(QString());
  motivos.remove(u'\r').remove(u'\n');
  if (!motivos.trimmed().isEmpty()) R << QStringLiteral(" Descrição motivo: ") + motivos;
}

QString valorBaixa(double V) { return FormatFloat(QStringLiteral("#,##0.00"), V); }

// The histories of the fee and interest entries a settlement writes with the
// title's number: they are no titles of the bank's.
constexpr const char* kHistoricoTarifaBaixa = "Tarifa Bancária lançada por Baixa Automática";
constexpr const char* kHistoricoJurosBaixa = "Juros pago por cliente lançada por Baixa Automática";

// The largest amount the receivables' money columns (14 digits, 4 of them decimals) hold.
const Currency MaiorValorBaixa = Currency::deBruto(Q_INT64_C(10000000000) * 10000);

struct RecebivelBaixa {
  int Recno = 0;
  QString Documento, Empresa, Cliente, ClienteConta, Numero;
  int Tipo = 0;
  double ValorPrevisto = 0;
};

}  // namespace

ResultadoBaixaRetorno LerRetornoBaixa(const SessaoFinanceiro& S, const OpcoesBaixaRetorno& O) {
  using namespace kvboleto;
  ResultadoBaixaRetorno res;
  const ContaBoleto conta = LeContaBoleto(S.Rede, O.Conta);
  TKvBoleto b;
  const MomentoServidor agora = AgoraServidor(S.Rede);
  const TDateTime relogio = agora.DataHora;
  b.Relogio = [relogio] { return relogio; };
  try {
    if (!conta.Existe) throw EKvErro(QStringLiteral("A conta bancária %1 não existe").arg(O.Conta));
    // The fee and interest entries are written with the centre and plan typed,
    // without the entries' rules: one not registered for its side (the interest
    // received, the fee paid) would put the money under a name no register
    // holds, a line of its own in the income statement. A group with one of
    // the two left empty writes no entries, and is not checked.
    const struct {
      const QString& Descricao;
      bool Plano, Receita;
      const char* Grupo;
      const QString& Par;
    } destinos[] = {{O.JurosCentro, false, true, "Lançamento de Juros", O.JurosPlano},
                    {O.JurosPlano, true, true, "Lançamento de Juros", O.JurosCentro},
                    {O.TarifaCentro, false, false, "Lançamento de Tarifa", O.TarifaPlano},
                    {O.TarifaPlano, true, false, "Lançamento de Tarifa", O.TarifaCentro}};
    for (const auto& d : destinos)
      if (const QString r = d.Par.trimmed().isEmpty() ? QString()
                                                      : RecusaCentroForaDaLista(S.Rede, d.Plano, d.Descricao, d.Receita);
          !r.isEmpty())
        throw EKvErro(r + QStringLiteral(" (") + QString::fromUtf8(d.Grupo) + QStringLiteral("); nada foi baixado"));
    PreencheDadosBanco(b, conta, S.Rede);
    const TKvTipoCobranca tipoConta = b.Banco().TipoCobranca();
    const QString nomeBancoConta = b.Banco().Nome();
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = O.Arquivo;
    b.LerRetorno();
    // The file's bank and beneficiary must be the account's.
    if (b.Banco().TipoCobranca() != tipoConta)
      throw EKvErro(QStringLiteral("O arquivo %1 é um retorno do banco %2 e a conta %3 é do banco %4; nada foi baixado")
                        .arg(O.Arquivo, b.Banco().Nome(), O.Conta, nomeBancoConta));
    // The beneficiary's document as the file says it: all zeros is no document.
    const QString docConta = SoDigitos(conta.CpfCnpj);
    if (b.DocumentoRetornoLido) {
      const QString docLido = SoDigitos(b.DocumentoRetorno);
      if (SemZerosEsquerda(docLido).remove(u'0').isEmpty())
        throw EKvErro(QStringLiteral("O arquivo %1 não traz o CNPJ/CPF do beneficiário (\"%2\") e a conta %3 é de %4; "
                                     "nada foi baixado")
                          .arg(O.Arquivo, b.DocumentoRetorno.trimmed(), O.Conta, conta.CpfCnpj));
    }
    const QString docArquivo = SoDigitos(b.Cedente.CNPJCPF());
    if (!docArquivo.isEmpty() && !docConta.isEmpty() && SemZerosEsquerda(docArquivo) != SemZerosEsquerda(docConta))
      throw EKvErro(QStringLiteral("O arquivo %1 é do beneficiário de CNPJ/CPF %2 e a conta %3 é de %4; nada foi baixado")
                        .arg(O.Arquivo, b.Cedente.CNPJCPF(), O.Conta, conta.CpfCnpj));
    // The agreement: the file of another covenant or beneficiary code of the same bank
    // and document settles nothing of this account.
    const auto mesmoCodigoBaixa = [](const QString& A, const QString& B) {
      const QString a = SemZerosEsquerda(A.trimmed()), b2 = SemZerosEsquerda(B.trimmed());
      return a.isEmpty() || b2.isEmpty() || a.compare(b2, Qt::CaseInsensitive) == 0;
    };
    const bool codigoDoConvenio = tipoConta == cobBancoDoBrasil || tipoConta == cobBancoDaAmazonia;
    // Banco do Brasil's return (and Banco da Amazônia's, read the same way) is marked
    // as the beneficiary's by its agreement alone: one naming none (blank or zeros)
    // is nobody's, and settles nothing of an account that has one. Which bank reads
    // so is the account's, never what the file says.
    if (codigoDoConvenio && !SemZerosEsquerda(conta.Convenio.trimmed()).isEmpty() &&
        QString(b.Cedente.Convenio).remove(u'0').trimmed().isEmpty())
      throw EKvErro(QStringLiteral("O arquivo %1 não traz o convênio do beneficiário e a conta %2 é do convênio %3; "
                                   "nada foi baixado")
                        .arg(O.Arquivo, O.Conta, conta.Convenio.trimmed()));
    if (!mesmoCodigoBaixa(b.Cedente.Convenio, conta.Convenio))
      throw EKvErro(QStringLiteral("O arquivo %1 é do convênio %2 e a conta %3 é do convênio %4; nada foi baixado")
                        .arg(O.Arquivo, b.Cedente.Convenio.trimmed(), O.Conta, conta.Convenio.trimmed()));
    // Those two returns carry no beneficiary code but the agreement, read as its code:
    // the agreement compared above is the check, whatever the account's own code
    // field holds; a bank whose return carries a code of its own keeps its code check.
    const bool codigoEhConvenio = codigoDoConvenio && !SemZerosEsquerda(conta.Convenio.trimmed()).isEmpty() &&
                                  !SemZerosEsquerda(b.Cedente.Convenio.trimmed()).isEmpty() &&
                                  mesmoCodigoBaixa(b.Cedente.CodigoCedente, b.Cedente.Convenio);
    if (!codigoEhConvenio && !mesmoCodigoBaixa(b.Cedente.CodigoCedente, conta.CodigoCedente))
      throw EKvErro(QStringLiteral("O arquivo %1 é do código de beneficiário %2 e a conta %3 é do código %4; nada foi baixado")
                        .arg(O.Arquivo, b.Cedente.CodigoCedente.trimmed(), O.Conta, conta.CodigoCedente.trimmed()));
    // A return that names its beneficiary by branch and account is the account's only
    // when each of them its layout names is the account's (the account's number, and
    // its digit where the layout gives it apart, never the one taken for the other):
    // another account of the same company at the bank has receivables of the same own
    // numbers.
    // Caixa SICOB's CNAB 240 account field holds the last 8 digits of the beneficiary's
    // code (as the remittance writes it), never the register's account number; Banrisul's
    // CNAB 400 one holds his code.
    const QString contaDaConta = tipoConta == cobCaixaSicob && b.LayoutRemessa == c240
                                     ? SoDigitos(conta.CodigoCedente).right(8)
                                 : tipoConta == cobBanrisul && b.LayoutRemessa == c400 ? SoDigitos(conta.CodigoCedente)
                                                                                        : conta.NumeroConta.trimmed();
    if (b.AgenciaRetornoLida || b.ContaRetornoLida) {
      const QString contaArquivo =
          b.ContaRetorno.trimmed() + (b.DigitoContaRetorno.trimmed().isEmpty() ? QString()
                                                                               : u'-' + b.DigitoContaRetorno.trimmed());
      const CampoContaRetorno agencia = b.AgenciaRetornoLida
                                            ? ConfereCampoRetorno(b.AgenciaRetorno, QString(), conta.Agencia)
                                            : CampoContaRetorno::Mesmo;
      const CampoContaRetorno numeroConta =
          b.ContaRetornoLida ? ConfereCampoRetorno(b.ContaRetorno, b.DigitoContaRetorno, contaDaConta)
                             : CampoContaRetorno::Mesmo;
      // Only the fields the layout names, on both sides: one naming no branch (or no
      // account) leaves no empty slot in the message.
      const auto descreve = [&](const QString& Agencia, const QString& Conta) {
        QStringList p;
        if (b.AgenciaRetornoLida && !Agencia.trimmed().isEmpty()) p << QStringLiteral("agência ") + Agencia.trimmed();
        if (b.ContaRetornoLida && !Conta.trimmed().isEmpty()) p << QStringLiteral("conta ") + Conta.trimmed();
        return p.join(u' ');
      };
      if (agencia == CampoContaRetorno::Outro || numeroConta == CampoContaRetorno::Outro)
        throw EKvErro(QStringLiteral("O arquivo %1 é da %2 e a conta %3 é da %4; nada foi baixado")
                          .arg(O.Arquivo, descreve(b.AgenciaRetorno, contaArquivo), O.Conta,
                               descreve(conta.Agencia, contaDaConta)));
      // A field blank or of zeros names no account: it is nobody's, and settles nothing
      // of an account whose register holds one.
      QStringList faltam;
      if (agencia == CampoContaRetorno::Vazio)
        faltam << QStringLiteral("a agência (\"%1\")").arg(b.AgenciaRetorno.trimmed());
      if (numeroConta == CampoContaRetorno::Vazio)
        faltam << QStringLiteral("a conta (\"%1\")").arg(contaArquivo);
      if (!faltam.isEmpty())
        throw EKvErro(QStringLiteral("O arquivo %1 não traz %2 do beneficiário e a conta %3 é da %4; nada foi baixado")
                          .arg(O.Arquivo, faltam.join(QStringLiteral(" nem ")), O.Conta,
                               descreve(conta.Agencia, contaDaConta)));
    }
  } catch (const EKvErro& e) {
    res.Falhou = true;
    res.Relatorio << QStringLiteral(" Arquivo não lido, nenhum título foi baixado:") << u' ' + e.mensagem();
    GravaLog(AutorFinanceiro(S), QStringLiteral("Baixa Banco Automática"),
             QStringLiteral("Arquivo:") + O.Arquivo + u'\n' + res.Relatorio.join(u'\n'));
    return res;
  }

  const QDate ultimoDia = UltimoDiaPagamento(dataBoleto(agora.Data));
  const bool juros = !O.JurosCentro.trimmed().isEmpty() && !O.JurosPlano.trimmed().isEmpty();
  const bool tarifa = !O.TarifaCentro.trimmed().isEmpty() && !O.TarifaPlano.trimmed().isEmpty();
  const SorteioNumero sorteio = SorteioFinanceiro(S);
  QStringList rel;
  int baixados = 0;
  struct BaixaPendente {
    int Recno = 0;
    QDate Data;
    double Valor = 0;
  };
  auto corpo = [&] {
    rel.clear();
    baixados = 0;
    // The fee's and the interest's centre and plan as stored now: another
    // workstation may have deleted one or moved it to the other side since
    // they were checked, before the file was read.
    for (const bool receita : {true, false})
      if ((receita ? juros : tarifa))
        if (const QString r = CentroSumidoNoLancamento(S.Rede, receita, receita ? O.JurosCentro : O.TarifaCentro,
                                                       receita ? O.JurosPlano : O.TarifaPlano);
            !r.isEmpty())
          throw EKvErro(r);
    QList<BaixaPendente> baixas;
    QList<QVariantList> lancamentos;
    QMap<QString, int> contagem;
    // The account's open and received receivables by their number (not the fee and
    // interest entries an earlier settlement wrote with a title's number), locked until the
    // commit: another workstation settling the same file waits here, then finds them
    // received.
    // Each receivable once, by its number without the zeros on the left; a settlement
    // changes the row here too, so a title the file repeats finds it settled.
    QList<RecebivelBaixa> recebiveis;
    QMultiHash<QString, qsizetype> daConta;
    {
      TZQuery z(S.Rede);
      if (!AbreConsultaParametros(&z, S.Rede,
                                  QStringLiteral("select recno,documento,empresa,cliente,clienteconta,tipo,valorprevisto,"
                                                 "numerodocumento from recpag where clienteconta=:conta and tipo in ") +
                                      QLatin1String(kTiposRecebivelBoleto) +
                                      QStringLiteral(" and coalesce(historico,'') not in (:tarifa,:juros) "
                                                     "order by recno for update"),
                                  {{QStringLiteral("conta"), O.Conta},
                                   {QStringLiteral("tarifa"), QString::fromUtf8(kHistoricoTarifaBaixa)},
                                   {QStringLiteral("juros"), QString::fromUtf8(kHistoricoJurosBaixa)}}))
        throw EKvErro(QStringLiteral("Não foi possível ler as contas a receber"));
      for (z.First(); !z.Eof(); z.Next()) {
        RecebivelBaixa r;
        r.Recno = z.FieldByName(QStringLiteral("recno"))->AsInteger();
        r.Documento = campoBoleto(z, "documento");
        r.Empresa = campoBoleto(z, "empresa");
        r.Cliente = campoBoleto(z, "cliente");
        r.ClienteConta = campoBoleto(z, "clienteconta");
        r.Tipo = TipoRecebivelBoleto(campoBoleto(z, "tipo"));
        r.ValorPrevisto = z.FieldByName(QStringLiteral("valorprevisto"))->AsCurrency();
        r.Numero = campoBoleto(z, "numerodocumento").trimmed();
        if (r.Numero.isEmpty()) continue;
        daConta.insert(kvboleto::SemZerosEsquerda(r.Numero), recebiveis.size());
        recebiveis.append(r);
      }
    }
    // The lines no title holds that could not be read.
    for (const TKvBoleto::LinhaRecusada& l : b.LinhasRecusadas) {
      bool deTitulo = false;
      for (int i = 0; i < b.ListadeBoletos.Count() && !deTitulo; ++i) deTitulo = b.ListadeBoletos[i]->LinhaRecusada == l.Linha;
      if (!deTitulo) rel << QStringLiteral(" Linha %1 do arquivo não pôde ser lida: %2").arg(l.Linha).arg(l.Motivo) << QString();
    }
    for (int i = 0; i < b.ListadeBoletos.Count(); ++i) {
      const TKvTitulo& t = *b.ListadeBoletos[i];
      const QString codigo = t.OcorrenciaOriginal.CodigoBanco();
      const QString n = b.Banco().BancoClass().NossoNumeroEmitido(t.NossoNumero());
      if (O.Interpretar) ++contagem[codigo];
      const TKvTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
      // A bank without a return code table reads every code as a registration: the
      // received amount tells a payment.
      const bool semTabela = tipo == toRemessaRegistrar;
      // A line refused is told as refused before its kind is looked at: an occurrence
      // code that is no number reads as a kind that pays nothing.
      if (!t.RecusaLeitura.isEmpty()) {
        rel << QStringLiteral(" Título não baixado, recusada a leitura da %1").arg(t.RecusaLeitura)
            << QStringLiteral("    Nosso número lido: ") + n;
        if (O.Interpretar) interpretacaoBaixa(t, rel);
        rel << QString();
        continue;
      }
      const bool pagamento = TipoOcorrenciaPagamento(tipo) || (semTabela && t.ValorRecebido > 0);
      if (!pagamento) {
        rel << QStringLiteral(" Ocorrência sem pagamento, nada baixado, título número: ") + n;
        interpretacaoBaixa(t, rel);
        rel << QStringLiteral(" ");
        continue;
      }
      QList<RecebivelBaixa*> achados;
      if (!n.isEmpty() && n != u"0")
        for (const qsizetype k : daConta.values(n)) achados.prepend(&recebiveis[k]);
      const bool zerado = t.ValorRecebido <= 0 && !O.BaixaUsarValorPrevisto;
      if (zerado) {
        rel << QStringLiteral(" VALOR RECEBIDO ZERADO") << QStringLiteral(" Título no arquivo de retorno número : ") + n;
        if (O.Interpretar) interpretacaoBaixa(t, rel);
        if (achados.isEmpty()) {
          rel << QStringLiteral(" Título não encontrado no contas a receber / recebido");
        } else {
          rel << QStringLiteral(" Documento no sistema :") + achados.first()->Documento
              // The forecast as stored, every decimal the column holds.
              << QStringLiteral(" Valor previsto no sistema :") +
                     FormatFloat(QStringLiteral("#,##0.00##"), achados.first()->ValorPrevisto)
              << QStringLiteral(" Cliente :") + achados.first()->Cliente;
        }
        rel << QStringLiteral(" OBS: para qualquer dúvida, verifique a situação com o seu banco!") << QStringLiteral(" ");
        continue;
      }
      if (achados.isEmpty()) {
        rel << QStringLiteral(" Não localizado boleto número ") + n;
        if (O.Interpretar) {
          interpretacaoBaixa(t, rel);
          rel << QStringLiteral(" ");
        }
        continue;
      }
      if (achados.size() > 1) {
        // "12345" and "0012345" are one number in the bank's file: which title was
        // paid the file cannot tell.
        QStringList docs;
        for (const RecebivelBaixa* r : achados)
          docs << QStringLiteral("nosso número %1 no documento %2").arg(r->Numero, r->Documento);
        rel << QStringLiteral(" Boleto número %1 está em mais de um título da conta (%2): nenhum foi baixado; "
                              "corrija o nosso número de um deles")
                   .arg(n, docs.join(QStringLiteral(", ")));
        if (O.Interpretar) interpretacaoBaixa(t, rel);
        rel << QString();
        continue;
      }
      RecebivelBaixa& r = *achados.first();
      if (r.Tipo == 4) {
        rel << QStringLiteral(" Título encontra-se baixado número:") + n << QStringLiteral(" Documento :") + r.Documento
            << QStringLiteral(" Cliente :") + r.Cliente;
        if (O.Interpretar) interpretacaoBaixa(t, rel);
        rel << QString();
        continue;
      }
      // The date: the one chosen, else the other one; without either, not settled.
      TDateTime data = O.UsarDataCredito ? t.DataCredito : t.DataOcorrencia;
      if (data <= 0) data = O.UsarDataCredito ? t.DataOcorrencia : t.DataCredito;
      if (data <= 0) {
        rel << QStringLiteral(" Boleto número %1 sem data de pagamento no arquivo: não foi baixado").arg(n)
            << QStringLiteral("    Documento: ") + r.Documento;
        if (O.Interpretar) interpretacaoBaixa(t, rel);
        rel << QString();
        continue;
      }
      // A credit date the bank cannot send yet (beyond the next working day) is refused,
      // as a settlement by hand refuses it.
      if (dataBoleto(data) > ultimoDia) {
        rel << QStringLiteral(" Boleto número %1 com data de pagamento %2 depois do próximo dia útil (%3): não foi baixado")
                   .arg(n, dataBoleto(data).toString(QStringLiteral("dd/MM/yyyy")),
                        ultimoDia.toString(QStringLiteral("dd/MM/yyyy")))
            << QStringLiteral("    Documento: ") + r.Documento;
        if (O.Interpretar) interpretacaoBaixa(t, rel);
        rel << QString();
        continue;
      }
      // Amounts the receivables' columns cannot hold are refused, never cut.
      QString grandeDemais;
      // What the payer paid too: with the fee posted apart the title is settled at up to it.
      for (const auto& [quantia, nome] : {std::pair{t.ValorRecebido, "o valor recebido"},
                                          std::pair{t.ValorPago, "o valor pago"},
                                          std::pair{t.ValorDespesaCobranca, "a tarifa"},
                                          std::pair{t.ValorMoraJuros, "os juros"}})
        if (grandeDemais.isEmpty() && quantia >= MaiorValorBaixa)
          grandeDemais = QLatin1String(nome) + QStringLiteral(" de ") + valorBaixa(double(quantia));
      if (!grandeDemais.isEmpty()) {
        rel << QStringLiteral(" Boleto número %1 não foi baixado: %2 não cabe no contas a receber").arg(n, grandeDemais)
            << QStringLiteral("    Documento: ") + r.Documento;
        if (O.Interpretar) interpretacaoBaixa(t, rel);
        rel << QString();
        continue;
      }
      // A part paid settles the title only when it covers what the title is open for:
      // the receivables have no partial settlement, and a title settled at the part
      // would leave the rest owed out of the open ones (and the balance's return would
      // find it settled).
      const double recebido = double(t.ValorRecebido);
      // What the payer paid: the credit, or more where the file gives the payment apart
      // from a credit the bank took its fee out of (the liquid value of a CNAB 240
      // segment U, Banestes' paid amount less its costs).
      const double pagoPeloPagador = std::max(double(t.ValorPago), recebido);
      if (TipoOcorrenciaPagamentoParcial(tipo) &&
          Currency(pagoPeloPagador).bruto() < Currency(r.ValorPrevisto).bruto()) {
        // The part the payer paid, the one to take off the title by hand; the bank's
        // credit of it beside it where its fee came out of it.
        const QString parte =
            valorBaixa(pagoPeloPagador) +
            (Currency(pagoPeloPagador).bruto() != Currency(recebido).bruto()
                 ? QStringLiteral(" (crédito de R$ %1)").arg(valorBaixa(recebido))
                 : QString());
        rel << QStringLiteral(" Boleto número %1, ocorrência %2: pagamento parcial de R$ %3, título não baixado: "
                              "confira e baixe à mão")
                   .arg(n, codigo, parte)
            << QStringLiteral("    Documento: %1, valor em aberto R$ %2").arg(r.Documento, valorBaixa(r.ValorPrevisto));
        interpretacaoBaixa(t, rel);
        rel << QString();
        continue;
      }
      rel << QStringLiteral(" Localizado Boleto número:") + n << QStringLiteral("    Documento: ") + r.Documento;
      if (O.Interpretar) interpretacaoBaixa(t, rel);
      if (recebido > 0 && Currency(recebido).bruto() != Currency(r.ValorPrevisto).bruto())
        rel << QStringLiteral("    Valor recebido diferente do previsto: ") + valorBaixa(recebido);
      rel << QString();
      double v;
      if (juros && t.ValorMoraJuros > 0) {
        v = r.ValorPrevisto;
      } else if (recebido > 0) {
        // A fee posted as its own entry is not taken from the title a second time: the
        // title is settled at the credit with that fee, never above what the payer paid.
        v = tarifa && t.ValorDespesaCobranca > 0
                ? std::min(pagoPeloPagador, double(Currency(recebido) + t.ValorDespesaCobranca))
                : recebido;
      } else {
        v = r.ValorPrevisto;
        rel << QStringLiteral("    Utilizado o valor previsto [") + valorBaixa(v) +
                   QStringLiteral("], pois o campo valor recebido no arquivo está 0");
      }
      // Written after the last title, many rows a statement (the rows here hold the
      // state a repeated line is checked against meanwhile).
      baixas.append({r.Recno, dataBoleto(data), v});
      r.Tipo = 4;
      ++baixados;
      // Each entry's "DC" number is drawn with the others' after the last title.
      auto lanca = [&](const char* Tipo, double Valor, const QString& Plano, const QString& Centro, const QString& Historico) {
        lancamentos.append({r.Empresa, r.Cliente, QString(), dataBoleto(agora.Data), dataBoleto(agora.Data),
                            dataBoleto(agora.Data), Valor, Valor, QStringLiteral("SIM"), QString::fromLatin1(Tipo), Plano,
                            Centro, QStringLiteral("DINHEIRO"), S.Apelido(), DateTimeToQDateTime(agora.DataHora),
                            r.ClienteConta, QStringLiteral("NORMAL"), n, Historico});
      };
      if (tarifa && t.ValorDespesaCobranca > 0)
        lanca("3", double(t.ValorDespesaCobranca), O.TarifaPlano, O.TarifaCentro,
              QString::fromUtf8(kHistoricoTarifaBaixa));
      if (juros && t.ValorMoraJuros > 0)
        lanca("4", double(t.ValorMoraJuros), O.JurosPlano, O.JurosCentro, QString::fromUtf8(kHistoricoJurosBaixa));
    }
    const bool passoAPasso = passoAPassoDaBaixa();
    if (passoAPasso) {
      for (QVariantList& l : lancamentos) {
        QString erro;
        const QString documento =
            ProximoNumeroConexao(sorteio, l[0].toString(), QStringLiteral("DC"), QStringLiteral("recpag"), &erro);
        if (documento.isEmpty())
          throw EKvErro(QStringLiteral("Não foi possível numerar o lançamento de ") + l.last().toString() +
                        QStringLiteral(": ") + erro);
        l[2] = documento;
      }
      for (const BaixaPendente& b : baixas)
        ExecutaSqlLancamento(QStringLiteral("update recpag set tipo=4,conciliado='SIM',datapagamento=:pago,"
                                            "valorreal=:valor where recno=:recno and tipo in ") +
                                 QLatin1String(kTiposAbertoBoleto),
                             {{QStringLiteral("pago"), b.Data},
                              {QStringLiteral("valor"), b.Valor},
                              {QStringLiteral("recno"), b.Recno}},
                             S.Rede);
      baixas.clear();
    }
    // The entries' numbers in one draw, in the order one draw each would give them.
    if (!lancamentos.isEmpty() && !passoAPasso) {
      QStringList empresas;
      for (const QVariantList& l : lancamentos) empresas << l[0].toString();
      QString erro;
      const QStringList documentos =
          ProximosNumeros(sorteio, empresas, QStringLiteral("DC"), QStringLiteral("recpag"), &erro);
      if (documentos.size() != lancamentos.size())
        throw EKvErro(QStringLiteral("Não foi possível numerar o lançamento de ") +
                      lancamentos.first().last().toString() + QStringLiteral(": ") + erro);
      for (qsizetype i = 0; i < lancamentos.size(); ++i) lancamentos[i][2] = documentos[i];
    }
    // The settled receivables by one update joined to the list of them, a few
    // thousand a statement, each only while still open.
    for (qsizetype de = 0; de < baixas.size(); de += 5 * LoteSqlBoleto) {
      ParametrosSql p;
      QList<QVariantList> valores;
      for (qsizetype i = de; i < qMin(de + 5 * LoteSqlBoleto, baixas.size()); ++i)
        valores.append({baixas[i].Recno, baixas[i].Data, baixas[i].Valor});
      ExecutaSqlLancamento(QStringLiteral("update recpag r join ") +
                               tabelaValoresBoleto(valores, QStringLiteral("recno,pago,valor"), p) +
                               QStringLiteral(" on r.recno=x.recno set r.tipo=4,r.conciliado='SIM',r.datapagamento=x.pago,"
                                              "r.valorreal=x.valor where r.tipo in ") +
                                   QLatin1String(kTiposAbertoBoleto),
                           p, S.Rede);
    }
    // The fee and interest entries in the order they were drawn.
    insereLinhasBoleto(*S.Rede, QStringLiteral("recpag"),
                       QStringLiteral("Empresa,cliente,Documento,DataDocumento,DataVencimento,DataPagamento,ValorPrevisto,"
                                      "ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,operador,"
                                      "datahoraatualizado,ClienteConta,TipoLancamento,NumeroDocumento,Historico")
                           .split(u','),
                       lancamentos, passoAPasso ? 1 : LoteSqlBoleto / 2);
    if (O.Interpretar) {
      rel << QString(42, u'-') << QStringLiteral("Totais por ocorrências:") << QString();
      for (const char* c : {"02", "03", "04", "05", "06", "09", "11", "12", "13", "14", "15", "17", "19", "20", "23", "24",
                            "25", "26", "27", "28", "29", "30", "44", "50"})
        if (contagem.value(QLatin1String(c)) > 0)
          rel << QLatin1String(c) + QStringLiteral(" = ") + QString::number(contagem.value(QLatin1String(c)));
    }
  };
  try {
    ExecutaLancamento(corpo, S.Rede);
    res.Relatorio = rel;
    res.Baixados = baixados;
  } catch (const EKvErro& e) {
    res.Falhou = true;
    res.Relatorio = {QStringLiteral(" A baixa foi desfeita, nenhum título foi baixado:"), u' ' + e.mensagem()};
  } catch (const std::exception& e) {
    res.Falhou = true;
    res.Relatorio = {QStringLiteral(" A baixa foi desfeita, nenhum título foi baixado:"), u' ' + QString::fromLocal8Bit(e.what())};
  }
  if (!res.Relatorio.isEmpty())
    GravaLog(AutorFinanceiro(S), QStringLiteral("Baixa Banco Automática"),
             QStringLiteral("Arquivo:") + O.Arquivo + u'\n' + res.Relatorio.join(u'\n'));
  return res;
}

}  // namespace boletobancario

namespace kv::teste {
void definePassoAPassoBaixa(bool PassoAPasso) { boletobancario::passoAPassoDaBaixa() = PassoAPasso; }
}  // namespace kv::teste

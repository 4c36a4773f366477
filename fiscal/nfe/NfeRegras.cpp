#include "fiscal/nfe/NfeRegras.h"

#include <QDate>
#include <QRegularExpression>
#include <limits>
#include <optional>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovFiscalRegras.h"

namespace nfetela {

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

const char* const MensagemFormaEmissao =
    ", as opções para uso disponibilizada pelo sistema é NORMAL, SCAN, DPEC ou FSDA!";

bool FormaEmissaoAceita(int forma) { return forma == 0 || (forma >= 4 && forma <= 7); }

QString RecusaContingenciaFSDA(const QString& motivo, const QString& dataHora, const QDateTime& agora) {
  if (motivo.trimmed().isEmpty()) return QStringLiteral(", o motivo de entrar em contingência deve ser informado, verifique!");
  const QDateTime momento = QDateTime::fromString(dataHora.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  if (SoNumeros(dataHora).isEmpty() || !momento.isValid())
    return QStringLiteral(", a data de entrada em contingência deve ser válida, verifique!");
  if (momento > agora) return QStringLiteral(", a data de entrada em contingência é igual ou superior a atual, verifique!");
  if (momento < agora.addDays(-30)) return QStringLiteral(", a data de entrada em contingência é superior a 30 dias, verifique!");
  return {};
}

bool EsperaMilissegundos(const QString& texto, unsigned* ms) {
  // The program's own form of a whole number ("1.500" is 1500 ms), at most an hour.
  const std::optional<qint64> v = InteiroDoTexto(texto);
  if (!v || *v < 0 || *v > 3600000) return false;
  if (ms) *ms = static_cast<unsigned>(*v < 1000 ? *v * 1000 : *v);
  return true;
}

LimitesNumero LimitesMargemDanfe() {
  LimitesNumero l;
  l.Casas = 2;
  l.Maximo = MaximoMargemDanfe;
  return l;
}

QString TextoMargemDanfe(double mm) { return FormatFloat(QStringLiteral("0.##"), mm, TFormatSettings()); }

double MargemDanfeGuardada(const QString& texto) {
  const std::optional<double> v = DecimalDoTexto(texto);
  return v && *v >= 0 && *v <= MaximoMargemDanfe ? *v : 0;
}

// ---------------------------------------------------------------------------
// Opening on a movement
// ---------------------------------------------------------------------------

namespace {
bool prefixoNFe(const QString& numero, std::initializer_list<const char*> prefixos) {
  const QString p = numero.left(2).toUpper();
  for (const char* x : prefixos)
    if (p == QLatin1String(x)) return true;
  return false;
}
}  // namespace

bool RecipienteFornecedor(const QString& numero) { return prefixoNFe(numero, {"FR", "DF", "CP", "EI", "CC"}); }
bool MovimentoDeImportacao(const QString& numero) { return prefixoNFe(numero, {"CP", "CC", "DF"}); }

QString TabelaDoMovimento(const QString& numero) {
  return numero.toUpper().contains(QLatin1String("OS")) ? QStringLiteral("os") : QStringLiteral("venda");
}

QString NumeroFiscal(const QString& nf) { return movfiscal::NumeroFiscal(nf); }

QString ChaveDestinatario(const QString& fantasia) {
  const int e = fantasia.indexOf(u'&');
  return e < 0 ? fantasia : fantasia.left(e) + u'%' + fantasia.mid(e + 1, 200);
}

QString IdDestino(const QString& ufDest, const QString& ufEmit) {
  const QString d = ufDest.trimmed().toUpper();
  if (d == u"EX") return QStringLiteral("3");
  return d != ufEmit.trimmed().toUpper() ? QStringLiteral("2") : QStringLiteral("1");
}

QString InscricaoEmitente(const QString& ie) {
  return ie.toUpper().contains(QLatin1String("ISENTO")) ? ie.trimmed() : SoNumeros(ie);
}

nfcetela::Figura FiguraDoStatusNFe(const QString& autorizacao) {
  using nfcetela::Figura;
  const QString s = MaiusculoSemAspas(autorizacao);
  if (s.contains(QLatin1String("AUTORIZADO"))) return Figura::Emitida;
  if (s.contains(QLatin1String("PENDENTE"))) return Figura::Pendente;
  for (const char* c : {"DPEC", "FSDA", "SVCRS"})
    if (s.contains(QLatin1String(c))) return Figura::Contingencia;
  return s.contains(QLatin1String("CANCELADA")) ? Figura::Cancelada : Figura::Pendente;
}

QList<Checagem> ChecaCadastros(const CadastroNFe& e, const CadastroNFe& d, bool m65) {
  QList<Checagem> l;
  auto vazio = [](const QString& t) { return t.trimmed().isEmpty(); };
  auto semDigitos = [](const QString& t) { return SoNumeros(t).isEmpty(); };
  auto linha = [&](bool falta, bool sempre, const QString& texto, bool bloqueia = true) {
    if (falta && (sempre || !m65)) l << Checagem{texto, bloqueia};
  };
  // A city code still missing after the CEP lookup.
  linha(!vazio(d.Cep) && SoNumeros(d.CodigoCidade).toLongLong() == 0, true,
        QStringLiteral(" O código da cidade [") + d.Cidade + QStringLiteral("] do destinatário não está preenchido!"));
  linha(!vazio(e.Cep) && SoNumeros(e.CodigoCidade).toLongLong() == 0, true,
        QStringLiteral(" O código da cidade [") + e.Cidade + QStringLiteral("] do emitente não está preenchido!"));
  const QString dest = QStringLiteral(" O cadastro do destinatário está faltando ");
  linha(semDigitos(d.Cnpj) && semDigitos(d.Cpf), false, dest + QStringLiteral("CPF ou CNPJ verifique!"));
  linha(SoNumeros(d.Cep).size() < 8, false, dest + QStringLiteral("CEP ou está fora de padrão verifique!"));
  linha(vazio(d.Endereco), false, dest + QStringLiteral("o ENDEREÇO verifique!"));
  linha(vazio(d.Numero), false, dest + QStringLiteral("o NÚMERO verifique!"));
  linha(vazio(d.Bairro), false, dest + QStringLiteral("o BAIRRO verifique!"));
  linha(vazio(d.Cidade), false, dest + QStringLiteral("o CIDADE verifique!"));
  linha(vazio(d.Uf), false, dest + QStringLiteral("a UF verifique!"));
  linha(semDigitos(d.CodigoCidade), false,
        dest + QStringLiteral("a CIDADE para que seja obtido o CÓDIGO DA CIDADE verifique!"));
  const QString emit = QStringLiteral(" O cadastro do EMITENTE está faltando ");
  linha(semDigitos(e.Cnpj), false, emit + QStringLiteral("CNPJ verifique!"));
  linha(vazio(e.Razao), true, emit + QStringLiteral("RAZÃO SOCIAL verifique!"));
  linha(vazio(e.Fantasia), false, emit + QStringLiteral("a FANTASIA verifique!"));
  linha(vazio(e.Cidade), false, emit + QStringLiteral("a CIDADE verifique!"));
  linha(vazio(e.Uf), false, emit + QStringLiteral("a UF verifique!"));
  linha(vazio(e.Endereco), false, emit + QStringLiteral("o ENDEREÇO verifique!"));
  linha(vazio(e.Numero), false, emit + QStringLiteral("o NÚMERO verifique!"));
  linha(vazio(e.Bairro), false, emit + QStringLiteral("o Bairro verifique!"), false);
  linha(SoNumeros(e.Cep).size() < 8, false, emit + QStringLiteral("o CEP ou está fora do padrão verifique!"));
  linha(semDigitos(e.Fone), false, emit + QStringLiteral("o TELEFONE verifique!"), false);
  linha(semDigitos(e.CodigoCidade), true, emit + QStringLiteral("o CÓDIGO DA CIDADE verifique!"));
  return l;
}

QString MensagemChecagens(const QList<Checagem>& linhas) {
  QStringList t;
  for (const Checagem& c : linhas) t << c.Linha;
  return QStringLiteral(", foi constatado a falta de dados que influênciará na geração da nota, favor verifique "
                        "abaixo:\r\n") +
         t.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------
// Note record helpers
// ---------------------------------------------------------------------------

QString StatusNotaDanfe(const QString& motivo, int forma) {
  auto propria = [](int f) {
    switch (f) {
      case 3:
        return QStringLiteral("DPEC");
      case 4:
        return QStringLiteral("FSDA");
      case 5:
        return QStringLiteral("SVCAN");
      case 6:
        return QStringLiteral("SVCRS");
      case 7:
        return QStringLiteral("SVCSP");
      default:
        return QStringLiteral("Autorizado");
    }
  };
  const QString m = motivo.toUpper();
  // DPEC and FS-DA notes are issued without sending; every other form has its
  // own state only once the authority authorised the note.
  if (forma == 3 || forma == 4 || m.contains(QLatin1String("AUTORIZADO"))) return propria(forma);
  if (m.contains(QLatin1String("CANCELAMENTO"))) return QStringLiteral("Cancelada");
  return QStringLiteral("Pendente Autorização");
}

QString TextoAmbiente(int ambiente) {
  return ambiente == 1 ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

QString StatusDaResposta(const QString& texto, QString* motivo) {
  // The cancellation first: a cancelled note's answer holds its authorisation
  // too. Its own status comes first: cancelled (101), cancelled out of time (151,
  // 155).
  QString cStat;
  nfcetela::ExtractBetweenTags(texto, QStringLiteral("<cStat>"), QStringLiteral("</cStat>"), cStat);
  const QString proprio = cStat.trimmed();
  if (texto.contains(QLatin1String("xEvento>Cancelamento Homologado</xEvento"), Qt::CaseInsensitive) ||
      proprio == u"101" || proprio == u"151" || proprio == u"155")
    return QStringLiteral("Cancelada");
  // The protocol's status decides before its motive's text does: a note
  // authorised out of time (150) is authorised, whatever words the authority
  // puts after "Autorizado o uso da NF-e".
  QString protocolo, cStatProtocolo;
  nfcetela::ExtractBetweenTags(texto, QStringLiteral("<infProt"), QStringLiteral("</infProt>"), protocolo);
  nfcetela::ExtractBetweenTags(protocolo, QStringLiteral("<cStat>"), QStringLiteral("</cStat>"), cStatProtocolo);
  if (cStatProtocolo.trimmed() == u"100" || cStatProtocolo.trimmed() == u"150") return QStringLiteral("Autorizado");
  if (texto.contains(QLatin1String("<xMotivo>Autorizado o uso da NF-e</xMotivo>"))) return QStringLiteral("Autorizado");
  if (motivo) {
    motivo->clear();
    nfcetela::ExtractBetweenTags(texto, QStringLiteral("<xMotivo>"), QStringLiteral("</xMotivo>"), *motivo);
  }
  return QStringLiteral("0");
}

QString ChaveDoXml(const QString& xml) {
  QString chave;
  nfcetela::ExtractBetweenTags(xml, QStringLiteral("<chNFe>"), QStringLiteral("</chNFe>"), chave);
  if (chave.trimmed().isEmpty()) {
    const QString baixo = xml.toLower();
    const QString marca = QStringLiteral("id=\"nfe");
    const int i = baixo.indexOf(marca);
    if (i >= 0) {
      const int fim = baixo.indexOf(u'"', i + marca.size());
      if (fim > i) chave = xml.mid(i + marca.size(), fim - i - marca.size());
    }
  }
  chave = chave.trimmed();
  return chave.isEmpty() ? QString() : chave + QStringLiteral("-nfe");
}

QString CstReduzido(const QString& cst) { return cst.size() == 3 ? cst.right(2) : cst; }

// ---------------------------------------------------------------------------
// List and references
// ---------------------------------------------------------------------------

namespace {

constexpr const char* ColunasNFe =
    "danfe.recno,danfe.numero,danfe.notafiscal,danfe.cliente,danfe.autorizacao,danfe.empresa,danfe.danfe,"
    "danfe.ambiente,danfe.tiponfcnfe,danfe.nRegDPEC,danfe.DhRegDPEC,danfe.QtTentou";

// A LIKE pattern of typed text: LIKE's own signs are taken as themselves.
QString padraoNFe(const QString& antes, const QString& texto, const QString& depois) {
  QString t = texto;
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return antes + t + depois;
}

QString sqlListaNFe(const QString& cauda) { return QStringLiteral("select ") + QLatin1String(ColunasNFe) + QStringLiteral(" from danfe") + cauda; }

}  // namespace

QString SqlFiltroNFe(const FiltroLista& f, ParametrosSql* p, QString* erro) {
  // Only a field left wholly empty asks nothing: a date typed in part (" 5/03/2026",
  // "00/03/2026") is read whole or refused, never its period dropped and all listed.
  const bool inicio = !DataNaoDigitada(f.EmissaoInicio), fim = !DataNaoDigitada(f.EmissaoFim);
  if (inicio != fim) {
    if (erro) *erro = QString::fromUtf8(nfcetela::MensagemPeriodo);
    return {};
  }
  bool horaDe = false, horaAte = false;
  const QDateTime de = inicio ? DataHoraDigitada(f.EmissaoInicio, &horaDe) : QDateTime();
  const QDateTime ate = fim ? DataHoraDigitada(f.EmissaoFim, &horaAte) : QDateTime();
  if (inicio && (!de.isValid() || !ate.isValid())) {
    if (erro)
      *erro = !de.isValid() ? QStringLiteral(", a data de emissão inicial informada não é válida, verifique!")
                            : QStringLiteral(", a data de emissão final informada não é válida, verifique!");
    return {};
  }
  QStringList c;
  auto condicao = [&](const QString& texto, const QString& nome, const QVariant& valor) {
    c << texto;
    p->append({nome, valor});
  };
  if (!f.Status.isEmpty())
    condicao(QStringLiteral("danfe.autorizacao like :status"), QStringLiteral("status"),
             padraoNFe(QString(), f.Status, QStringLiteral("%")));
  if (!f.Empresa.isEmpty()) condicao(QStringLiteral("danfe.empresa=:empresa"), QStringLiteral("empresa"), f.Empresa);
  if (!f.NotaFiscal.isEmpty())
    condicao(QStringLiteral("danfe.notafiscal like :nota"), QStringLiteral("nota"),
             padraoNFe(QStringLiteral("%"), f.NotaFiscal, QStringLiteral("%")));
  if (!f.Cliente.isEmpty())
    condicao(QStringLiteral("danfe.cliente like :cliente"), QStringLiteral("cliente"),
             padraoNFe(QString(), f.Cliente, QStringLiteral("%")));
  c << QStringLiteral("danfe.tiponfcnfe='NFE'");
  QString juncao;
  if (inicio) {
    // The movements of the period (sales or service orders) first, then their
    // notes by the register's (empresa, numero) index: the register's rows are
    // never read whole.
    juncao = QStringLiteral(
        " join (select empresa,numero from venda where emissao>=:inicio and emissao<=:fim union select "
        "empresa,numero from os where emissao>=:inicio and emissao<=:fim) movimento on "
        "danfe.empresa=movimento.empresa and danfe.numero=movimento.numero");
    // A day without its time (picked from the calendar, or the time left blank)
    // is the whole day: from its first second to its last; an end typed to the
    // minute holds the whole minute.
    const QDateTime ateFim = !horaAte ? ate.addSecs(86399) : f.EmissaoFim.count(u':') == 1 ? ate.addSecs(59) : ate;
    p->append({QStringLiteral("inicio"), de.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    p->append({QStringLiteral("fim"), ateFim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  }
  return sqlListaNFe(juncao + QStringLiteral(" where ") + c.join(QStringLiteral(" and ")));
}

QString SqlListaNFe(ParametrosSql* p, const QString& empresa, const QString& numero) {
  p->append({QStringLiteral("empresa"), empresa});
  p->append({QStringLiteral("numero"), numero});
  return sqlListaNFe(QStringLiteral(" where empresa=:empresa and numero=:numero and tiponfcnfe='NFE'"));
}

QString SqlListaDanfeNFe(const QString& condicao) { return sqlListaNFe(QStringLiteral(" where ") + condicao); }

QString SqlListaReferenciaveisNFe() {
  return sqlListaNFe(QStringLiteral(" where tiponfcnfe='NFE' order by notafiscal desc limit 0,50"));
}

QString RecusaLeitorXml(const QString& entrada, const QStringList& lista, QString* digitos) {
  if (lista.size() >= MaximoLeitoresXml) return QStringLiteral(", número máximo de 10 registros!");
  const QString d = SoNumeros(entrada);
  if (d.size() == 14 && !ValidaCnpj(d)) return QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!");
  if (d.size() == 11 && !ValidaCpf(d)) return QStringLiteral(", Dígito Verificador do CPF Incorreto. Verifique !!!");
  if (d.size() != 11 && d.size() != 14) return QStringLiteral(", somente CNPJ ou CPF devem ser informados nesse campo!");
  if (digitos) *digitos = d;
  return {};
}

CoresCelulaCarta CoresDaCelulaCarta(int linha, int coluna, bool atualComFoco) {
  CoresCelulaCarta c;
  if (linha % 2 == 1) c.Fundo = 0xDFEFFFu;
  if (atualComFoco) {
    c.Fundo = 0xFFFF00u;
    c.Texto = 0x000000u;
  }
  if (coluna == ColunaResultadoCarta) {
    c.Fundo = 0xC8C8C8u;
    c.Texto = 0x000000u;
  }
  return c;
}

QString FormataValor(const QString& texto) {
  // A blank field is no freight (0,00); what is no amount with at most two
  // decimals stays as typed, for the note's build to refuse on its field.
  if (texto.trimmed().isEmpty()) return FormatFloat(QStringLiteral("#,##0.00"), 0);
  const NumeroDigitado n = LeNumeroDigitado(texto, {2, 999999999.99, false});
  return n.Valido ? FormatFloat(QStringLiteral("#,##0.00"), n.Valor) : texto;
}

TextosItemNFe TextosDoItemNFe(const QString& Descricao, const QString& Detalhada, const QStringList& Seriais,
                              bool Normal, bool ExibeSeriais, const QString& Modelo) {
  TextosItemNFe t;
  const QString detalhada = Detalhada.isEmpty() ? Descricao : Detalhada;
  if (Normal && !ExibeSeriais) {
    t.xProd = detalhada.left(120);
  } else if (ExibeSeriais && !Seriais.isEmpty()) {
    const QString lista = QStringLiteral("Seriais: ") + Seriais.join(QStringLiteral(" | "));
    if (Modelo.trimmed() == u"65") {
      t.xProd = Descricao.left(120) + QStringLiteral("\r\n") + lista;
      t.infAdProd = detalhada;
    } else {
      t.xProd = Descricao;
      t.infAdProd = detalhada + QStringLiteral("\r\n") + lista;
    }
  } else if (ExibeSeriais) {
    if (Normal) {
      t.xProd = detalhada.left(120);
    } else if (Descricao != detalhada) {
      t.xProd = Descricao;
      t.infAdProd = detalhada;
    } else {
      t.xProd = detalhada.left(120);
    }
  } else {
    t.xProd = Descricao;
    if (detalhada != Descricao) t.infAdProd = detalhada;
  }
  return t;
}

}  // namespace nfetela

#pragma once
// The text generator behind every fiscal XML document: group tags and leaf elements
// in document order, each leaf formatted by its field kind and checked against its
// size limits and occurrence. A breach never stops the writing: it becomes one line
// of ListaDeAlertas and the element is still written; a document is valid when that
// list is empty. While LayoutArquivoTXT holds lines the same calls also fill a
// pipe-separated TXT rendering (TXT capture).
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// Field kinds shared by the generator and the tag reader (the order is fixed).
enum TdfeFormatoCampo : uint8_t {
  fcTexto,
  fcInteiro,
  fcData,
  fcDataHora,
  fcDigitos,
  fcDecimal2,
  fcDecimal3,
  fcDecimal4,
  fcDecimal5,
  fcDecimal6,
  fcDecimal7,
  fcDecimal8,
  fcDecimal10,
  fcHora,
  fcDataCompacta,
  fcHoraCompacta,
  fcDataBarras,
  fcDataHoraCompacta,
  fcBooleano,
  fcTextoIntegral,
  fcTextoZeros,
  fcInteiro64
};

class TGeradorOpcoes {
public:
  // Run every validation of wCampo but write nothing.
  bool SomenteValidar = false;
  // Collapse runs of blanks in escaped values.
  bool RetirarEspacos = true;
  // Remove accents from escaped values.
  bool RetirarAcentos = true;
  // Indent tags and end every tag line with CR LF.
  bool IdentarXML = false;
  int TamanhoIdentacao = 3;
  // Write integral decimal values without decimals.
  bool SuprimirDecimais = false;
  // An empty mandatory element as "<tag/>" instead of "<tag></tag>".
  bool TagVaziaNoFormatoResumido = true;
  QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  QChar DecimalChar = QLatin1Char('.');
  // Replaces every line break of an escaped value.
  QString QuebraLinha;
  // Current indentation level; changed only by TGerador::wGrupo.
  int NivelIdentacao = 0;
};

class TGerador {
public:
  QString ArquivoFormatoXML;
  QString ArquivoFormatoTXT;
  // The TXT layout lines; empty means TXT capture is off.
  QStringList LayoutArquivoTXT;
  QStringList ListaDeAlertas;
  // Group ID of the last group tag, in upper case (TXT capture).
  QString IDNivel;
  TGeradorOpcoes Opcoes;
  // Put in front of every tag name.
  QString Prefixo;
  // Path of the open groups ("<ide><emit>..."), used in alerts.
  QString TagNivel;
  // "|"-separated tag prefixes kept out of TagNivel / that take back one indentation step.
  QString TagsForaDoNivel;
  QString TagsSemIdentacao;

  // One group tag: "name attrs" opens, "/name" closes, a text ending in "/" is self-closing.
  void wGrupo(const QString& tag, const QString& id = QString(), bool identar = true);
  // Formats, validates and writes one leaf element. Occurrence: 1 mandatory, 0
  // optional (not written when empty), negative skips everything. A value that cannot
  // be taken as a date-time for a date kind raises EConvertError. The ID and the
  // description serve only the alerts: they are made texts only for an alert.
  void wCampo(TdfeFormatoCampo tipo, QAnyStringView id, QAnyStringView tag, int min, int max, int ocorrencias,
              const QVariant& valor, QAnyStringView descricao = {}, bool parseTextoXML = true,
              QAnyStringView atributo = {});
  // A "CNPJ" or "CPF" element, chosen by the number of digits.
  void wCampoCNPJCPF(const QString& idCNPJ, const QString& idCPF, const QString& numero, bool obrigatorio = true,
                     bool preencherZeros = true);
  // The "CNPJ" element of a party: the digits for Brazil (1058), an empty element abroad.
  void wCampoCNPJPais(const QString& id, const QString& CNPJ, int cPais, bool obrigatorio = true);
  // Formats and records one alert; an empty message records nothing.
  void wAlerta(const QString& id, const QString& tag, const QString& descricao, const QString& mensagem);
  // Appends text unchanged (no escaping, no indentation).
  void wTextoBruto(const QString& texto);

  // TXT capture.
  void gtGrupo(const QString& id);
  void gtCampo(const QString& tag, const QString& valor);
  void gtFinalizarTXT(const QString& idDocumento);

private:
  // A "|"-separated list of tag prefixes split into its entries, split again only when
  // the list changes.
  struct ListaDeTags {
    QString texto;
    QStringList itens;
    bool iniciaCom(QStringView nome, const QString& lista);
  };
  ListaDeTags foraDoNivel_, semIdentacao_;
};

// Lines of a text as a string list splits them: CR LF, CR and LF each end a line; a
// final line break adds no empty line.
QStringList KvDividirLinhas(const QString& texto);
// A value as text, the way the alerts show it.
QString KvValorComoTexto(const QVariant& valor);
// The value with exactly `casas` decimals (0 to 300), rounded half away from zero on its
// decimal digits (15 significant), no thousands separator.
QString KvFormatarDecimal(double valor, int casas, QChar separador = QLatin1Char('.'));

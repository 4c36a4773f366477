#pragma once
// The notes the NF-e component works on: each note holds its document model and the
// XML made from it, and the list generates, signs, validates (schema and business
// rules), loads, saves and prints them.
#include <QIODevice>
#include <QString>
#include <memory>

#include "fiscal/dfeNFeR.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvObjectList.h"

class TKvNFe;
class TNotasFiscais;
class TConfiguracoesNFe;

class NotaFiscal {
public:
  explicit NotaFiscal(TNotasFiscais* lista);
  NotaFiscal(const NotaFiscal&) = delete;
  NotaFiscal& operator=(const NotaFiscal&) = delete;

  TNFe NFe;

  const QString& XMLOriginal() const { return xmlOriginal_; }
  void SetXMLOriginal(const QString& xml);  // kept with its UTF-8 declaration
  QString XMLAssinado();                    // signs the note first when empty
  void SetXMLAssinado(const QString& xml) { xmlAssinado_ = xml; }
  QString Alertas;
  QString ErroValidacao, ErroValidacaoCompleto, ErroRegrasdeNegocios;
  QString NomeArq;

  QString NumID() const;  // the 44-digit access key
  int cStat() const { return NFe.procNFe.cStat; }
  QString Msg() const { return NFe.procNFe.xMotivo; }
  bool Processada() const;
  bool Confirmada() const { return Processada(); }

  QString GerarXML();
  void Assinar();
  void Validar();
  bool ValidarRegrasdeNegocios();
  bool ValidarConcatChave() const;
  // Reads a note's XML into the model, as the note list reads a document (the note is
  // the document's root NFe or nfeProc); raises EKvNFeException when it is refused.
  void LerXML(const QString& xml);
  bool GravarXML(const QString& nomeArquivo = QString(), const QString& pasta = QString());
  void Imprimir();

  QString CalcularNomeArquivo() const;
  QString CalcularPathArquivo();
  QString CalcularNomeArquivoCompleto(const QString& nome = QString(), const QString& pasta = QString());

private:
  friend class TNotasFiscais;
  // Reads the bytes of a note's element, already delimited by the XML parser.
  void lerElemento(const QString& elemento);
  TKvNFe* componente() const;
  TConfiguracoesNFe* configuracoes() const;
  TNotasFiscais* lista_;
  TNFeW escritor_;
  TNFeR leitor_;
  QString xmlOriginal_, xmlAssinado_;
};

class TNotasFiscais : public TKvObjectList<NotaFiscal> {
public:
  explicit TNotasFiscais(TKvNFe* owner);

  NotaFiscal* Add();  // a new note with the configuration's presets
  NotaFiscal* GetItem(int i) const { return Items(i); }
  TKvNFe* Componente() const { return owner_; }

  void GerarNFe();
  void Assinar();
  void Validar();
  bool ValidarRegrasdeNegocios(QString& erros);
  void Imprimir();
  bool GravarXML(const QString& caminhoArquivo = QString());
  // Loading reads the text as the XML library does: the note is the document's root, an
  // NFe or an NF-e processed (nfeProc), kept as the bytes of that element. A text of
  // several documents one after another (concatenated notes, each with or without its
  // declaration) gives a note of each, in order, up to 50. A document that is no
  // well-formed XML, that carries a DOCTYPE, markup outside the root or another
  // note-shaped element (NFe, infNFe, nfeProc, protNFe) besides the note's own, or,
  // among several, one that is no note, raises EKvNFeException and adds nothing of the
  // text; a text of one document without any of them adds nothing.
  // True when the list holds any note afterwards.
  bool LoadFromFile(const QString& arquivo, bool gerar = false);
  bool LoadFromStream(QIODevice& origem, bool gerar = false);
  bool LoadFromString(const QString& texto, bool gerar = false);

private:
  TKvNFe* owner_;
};

#pragma once
// The event batch (envEvento) and its writer.
#include <memory>

#include "fiscal/dfe/dfeEventoNFe.h"
#include "fiscal/dfeGerador.h"
#include "fiscal/dfeSignature.h"

class TInfEventoCollectionItem {
public:
  TInfEvento InfEvento;
  TSignature Signature;
  TRetInfEvento RetInfEvento;
};

class TInfEventoCollection : public TDFeColecao<TInfEventoCollectionItem> {};

class TEventoNFe {
public:
  // Writes the batch and stores each event's ID; true when no alert.
  bool GerarXML();

  TGerador Gerador;
  qint64 idLote = 0;
  TInfEventoCollection Evento;
  QString Versao;

private:
  void GerarDetalhe(const TInfEvento& e);
  void GerarAutor(const TDetEvento& d);
  void GerarDestinatarioEPEC(const TInfEvento& e);
  QString DataHora(TDateTime dh, int cOrgao) const;
};

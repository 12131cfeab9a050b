/*
 * What PavSdk expects of its decoder library.
 *
 * The library lies beside PavSdk as "ridadi.dll" or "libridadi.so" and exports one function, CreateObject.
 * Its two objects are laid out like C++ objects with virtual functions: each starts with a pointer to a
 * table, and each function takes the object first. Slots named `unused` are never called.
 *
 * Every function that returns int32_t returns 0 on success. One frame is decoded as:
 *
 *     open, setData, start, decodeTile for each tile, planeInfo, copyRows in bands, close
 *
 * Several handles may be in use at once. Of one handle, the decodeTile calls run at the same time on
 * different threads, and so do the copyRows calls. close may follow any step.
 */
#ifndef PAV_DECODER_H
#define PAV_DECODER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The frame's codec record, each field widened to 32 bits. */
typedef struct PavCodecParams {
    uint32_t word0;
    uint32_t width; /* of the mosaic, in samples */
    uint32_t height;
    uint32_t word3;
    uint32_t word4;
    uint32_t bitsPerSample;
    uint32_t tileCount; /* 4 */
    uint32_t cfaPattern;
    uint32_t words8To15[8];
} PavCodecParams;

typedef struct PavDecodeInterface PavDecodeInterface;

/*
 * `planeKind` 0 to 3 asks for 1, 1/2, 1/4 or 1/8 of the width and of the height. Each sample of a reduced
 * plane is the mean of a cell of samples, and a part of a cell at the end of a row or a column counts as a
 * whole one: the reduced sides are rounded up.
 */
typedef struct PavDecodeTable {
    void (*unused0)(void);

    int32_t (*open)(PavDecodeInterface* self, const PavCodecParams* params, void** handle);

    /* The size of one colour plane, which is half the mosaic's width and half its height. */
    int32_t (*planeInfo)(PavDecodeInterface* self, void* handle, uint32_t planeKind, uint32_t* width,
                         uint32_t* height);

    void (*unused3)(void);

    /* The data is not to be trusted, has no alignment, and stays valid until close. */
    int32_t (*setData)(PavDecodeInterface* self, void* handle, const void* data, uint32_t size);

    int32_t (*start)(PavDecodeInterface* self, void* handle, uint32_t planeKind);

    int32_t (*decodeTile)(PavDecodeInterface* self, void* handle, uint32_t tile);

    void (*unused7)(void);

    /*
     * One decoded row is two rows of the mosaic: four plane widths of 16-bit samples. `destination` takes
     * row `firstRow` at its start, holds `byteCount` bytes and has no alignment.
     */
    int32_t (*copyRows)(PavDecodeInterface* self, void* handle, uint32_t firstRow, uint32_t rowCount,
                        void* destination, uint32_t byteCount);

    int32_t (*close)(PavDecodeInterface* self, void* handle);
} PavDecodeTable;

struct PavDecodeInterface {
    const PavDecodeTable* table;
};

typedef struct PavDecoderObject PavDecoderObject;

typedef struct PavDecoderObjectTable {
    void (*unused0)(void);

    /* The interface belongs to the object and lives as long. */
    PavDecodeInterface* (*decodeInterface)(PavDecoderObject* self);
} PavDecoderObjectTable;

struct PavDecoderObject {
    const PavDecoderObjectTable* table;
};

/* One object is made at initialisation. The library is unloaded only when destroy succeeds. */
typedef struct PavDecoderFactory {
    int32_t (*create)(PavDecoderObject** object);
    int32_t (*destroy)(PavDecoderObject* object);
} PavDecoderFactory;

/* The type of the export "CreateObject", which fills the factory. */
typedef int32_t PavCreateObjectFunction(PavDecoderFactory* factory);

#ifdef __cplusplus
}
#endif

#endif
